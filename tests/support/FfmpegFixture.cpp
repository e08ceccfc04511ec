#include "tests/support/FfmpegFixture.h"

#include <cmath>
#include <fstream>
#include <initializer_list>

extern "C" {
#include <libavutil/opt.h>
}

#include "input/decode/FfmpegHandles.h"
#include "tests/support/Pictures.h"

namespace dw::test {
namespace {

struct OutputCloser {
  void operator()(AVFormatContext* format) const {
    if (format->pb != nullptr && (format->oformat->flags & AVFMT_NOFILE) == 0) {
      avio_closep(&format->pb);
    }
    avformat_free_context(format);
  }
};
using OutputHandle = std::unique_ptr<AVFormatContext, OutputCloser>;

// The first format of the encoder's list that a grey frame converts to
// without loss, else the encoder's own first.
AVPixelFormat ChooseFormat(const AVCodec& codec) {
  if (codec.pix_fmts == nullptr) return AV_PIX_FMT_YUV420P;
  for (AVPixelFormat wanted :
       {AV_PIX_FMT_RGB24, AV_PIX_FMT_GRAY8, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P}) {
    for (const AVPixelFormat* f = codec.pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
      if (*f == wanted) return wanted;
    }
  }
  return codec.pix_fmts[0];
}

FrameHandle PaintedFrame(int index, const MediaSpec& written, AVPixelFormat format,
                         SwsContext* scaler) {
  FrameHandle frame(av_frame_alloc());
  if (!frame) return nullptr;
  frame->format = format;
  frame->width = written.width;
  frame->height = written.height;
  if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  const auto level = static_cast<std::uint8_t>(PaintedLevel(index));
  const Raster rgb = PlainPicture(written.width, written.height, {level, level, level});
  const std::uint8_t* planes[4] = {rgb.Data(), nullptr, nullptr, nullptr};
  const int strides[4] = {written.width * 3, 0, 0, 0};
  sws_scale(scaler, planes, strides, 0, written.height, frame->data, frame->linesize);
  frame->pts = index;
  return frame;
}

class Writer {
 public:
  bool Open(const std::filesystem::path& file, const MediaSpec& written) {
    file_ = file;
    const AVCodec* codec = avcodec_find_encoder_by_name(written.encoder);
    if (codec == nullptr) return false;
    if (written.muxer != nullptr) {
      AVFormatContext* format = nullptr;
      avformat_alloc_output_context2(&format, nullptr, written.muxer, file.c_str());
      if (format == nullptr) return false;
      format_.reset(format);
      stream_ = avformat_new_stream(format, nullptr);
      if (stream_ == nullptr) return false;
    }
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) return false;
    codec_->width = written.width;
    codec_->height = written.height;
    codec_->pix_fmt = ChooseFormat(*codec);
    codec_->time_base = {1, written.fps};
    codec_->framerate = {written.fps, 1};
    codec_->gop_size = written.gop;
    codec_->max_b_frames = written.bFrames;
    codec_->flags |= AV_CODEC_FLAG_QSCALE;
    codec_->global_quality = FF_QP2LAMBDA * 2;
    if (format_ && (format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
      codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (avcodec_open2(codec_.get(), codec, nullptr) < 0) return false;
    if (format_) {
      if (avcodec_parameters_from_context(stream_->codecpar, codec_.get()) < 0) return false;
      stream_->time_base = codec_->time_base;
      stream_->avg_frame_rate = codec_->framerate;
      if (avio_open(&format_->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
      if (avformat_write_header(format_.get(), nullptr) < 0) return false;
    }
    scaler_.reset(sws_getContext(written.width, written.height, AV_PIX_FMT_RGB24, written.width,
                                 written.height, codec_->pix_fmt, SWS_POINT, nullptr, nullptr,
                                 nullptr));
    return scaler_ != nullptr;
  }

  bool Write(const MediaSpec& written) {
    for (int i = 0; i < written.frames; ++i) {
      FrameHandle frame = PaintedFrame(i, written, codec_->pix_fmt, scaler_.get());
      if (!frame || !Send(frame.get())) return false;
    }
    if (!Send(nullptr)) return false;
    return !format_ || av_write_trailer(format_.get()) >= 0;
  }

 private:
  bool Send(const AVFrame* frame) {
    if (avcodec_send_frame(codec_.get(), frame) < 0) return false;
    PacketHandle packet(av_packet_alloc());
    int result = 0;
    while ((result = avcodec_receive_packet(codec_.get(), packet.get())) == 0) {
      if (!Store(packet.get())) return false;
    }
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
  }

  bool Store(AVPacket* packet) {
    if (!format_) {
      // A still picture file is the encoder's first packet.
      if (stillWritten_) return true;
      stillWritten_ = true;
      std::ofstream out(file_, std::ios::binary);
      out.write(reinterpret_cast<const char*>(packet->data), packet->size);
      av_packet_unref(packet);
      return static_cast<bool>(out);
    }
    av_packet_rescale_ts(packet, codec_->time_base, stream_->time_base);
    packet->stream_index = stream_->index;
    return av_interleaved_write_frame(format_.get(), packet) >= 0;
  }

  std::filesystem::path file_;
  OutputHandle format_;
  AVStream* stream_ = nullptr;
  CodecContextHandle codec_;
  ScalerHandle scaler_;
  bool stillWritten_ = false;
};

}  // namespace

int PaintedIndex(const Raster& picture) {
  if (picture.Empty()) return -1;
  const double mean = Mean(picture);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb c = picture.At(x, y);
      for (int v : {c.r, c.g, c.b}) {
        if (std::abs(v - mean) > 3.0) return -1;
      }
    }
  }
  return static_cast<int>(
      std::lround((mean - PaintedLevel(0)) / (PaintedLevel(1) - PaintedLevel(0))));
}

bool EncoderAvailable(const char* encoder) {
  return avcodec_find_encoder_by_name(encoder) != nullptr;
}

bool WriteMedia(const std::filesystem::path& file, const MediaSpec& written) {
  Writer writer;
  return writer.Open(file, written) && writer.Write(written);
}

}  // namespace dw::test
