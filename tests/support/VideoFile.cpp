/*
 * Encodes generated pictures into a video file with FFmpeg, and reads the coded packets back from
 * one. WriteVideo opens an Encoder and then writes through it once; each picture is converted to
 * the codec's pixel format, sent to the encoder, and the packets that come out go to the muxer.
 * Handles own the FFmpeg objects, so an early return frees whatever was made by then.
 */
#include "tests/support/VideoFile.h"

#include <algorithm>

extern "C" {
#include <libavutil/log.h>
}

#include "input/decode/FfmpegHandles.h"

namespace dw::test {

namespace {

struct OutputCloser {
  void operator()(AVFormatContext* format) const {
    // The file is closed first, as its handle is reached through the context. It is null when
    // opening stopped before avio_open.
    if (format->pb != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};
using OutputHandle = std::unique_ptr<AVFormatContext, OutputCloser>;

// The encoder's 4:2:0 format, as cameras and encoders write it.
AVPixelFormat PlanarFormat(const AVCodec& codec) {
  // Without a list of formats, plain 4:2:0 is assumed; a list without a 4:2:0 entry yields its
  // first format.
  if (codec.pix_fmts == nullptr) return AV_PIX_FMT_YUV420P;
  for (const AVPixelFormat* f = codec.pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
    if (*f == AV_PIX_FMT_YUV420P || *f == AV_PIX_FMT_YUVJ420P) return *f;
  }
  return codec.pix_fmts[0];
}

class Encoder {
 public:
  bool Open(const std::filesystem::path& file, const VideoSpec& spec) {
    const AVCodec* codec = avcodec_find_encoder_by_name(spec.encoder);
    if (codec == nullptr) return false;
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, spec.muxer, file.c_str());
    if (format == nullptr) return false;
    // Owned from here on, so that every later failure frees it; the stream belongs to it as well.
    format_.reset(format);
    stream_ = avformat_new_stream(format, nullptr);
    codec_.reset(avcodec_alloc_context3(codec));
    if (stream_ == nullptr || !codec_) return false;
    codec_->width = spec.width;
    codec_->height = spec.height;
    codec_->pix_fmt = PlanarFormat(*codec);
    codec_->time_base = {1, spec.fps};
    codec_->framerate = {spec.fps, 1};
    codec_->gop_size = spec.gop;
    codec_->max_b_frames = spec.bFrames;
    if (spec.qscale > 0) {
      codec_->flags |= AV_CODEC_FLAG_QSCALE;
      // FFmpeg takes the quantiser in lambda units, 118 to a step: qscale 2 becomes 236.
      codec_->global_quality = FF_QP2LAMBDA * spec.qscale;
    }
    // Such containers keep the codec's headers in the file header, so the flag has to be set
    // before the codec opens.
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
      codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (avcodec_open2(codec_.get(), codec, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream_->codecpar, codec_.get()) < 0) return false;
    stream_->time_base = codec_->time_base;
    stream_->avg_frame_rate = codec_->framerate;
    if (avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    // The muxer may replace the stream's time base here, which is why Send rescales each packet.
    if (avformat_write_header(format, nullptr) < 0) return false;
    scaler_.reset(sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height,
                                 codec_->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr));
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    return scaler_ && frame_ && packet_;
  }

  bool Write(const VideoSpec& spec, const std::function<Raster(int)>& picture) {
    for (int i = 0; i < spec.frames; ++i) {
      const Raster rgb = picture(i);
      if (rgb.Width() != spec.width || rgb.Height() != spec.height || rgb.Indexed()) return false;
      if (!Fill(rgb, i) || !Send(frame_.get())) return false;
    }
    // The null frame drains packets the encoder still holds, which must reach the file before the
    // trailer.
    return Send(nullptr) && av_write_trailer(format_.get()) >= 0;
  }

 private:
  bool Fill(const Raster& rgb, int index) {
    // The encoder may still refer to the last frame's buffer, so each picture gets a new one.
    // Unreferencing also resets the fields, hence they are set again.
    av_frame_unref(frame_.get());
    frame_->format = codec_->pix_fmt;
    frame_->width = rgb.Width();
    frame_->height = rgb.Height();
    if (av_frame_get_buffer(frame_.get(), 0) < 0) return false;
    const std::uint8_t* planes[4] = {rgb.Data(), nullptr, nullptr, nullptr};
    // Assumes rows of three bytes a pixel with no padding between them.
    const int strides[4] = {rgb.Width() * 3, 0, 0, 0};
    sws_scale(scaler_.get(), planes, strides, 0, rgb.Height(), frame_->data, frame_->linesize);
    // One tick is 1 / fps seconds, so at 25 fps frame 50 is shown at 2 s.
    frame_->pts = index;
    return true;
  }

  bool Send(const AVFrame* frame) {
    if (avcodec_send_frame(codec_.get(), frame) < 0) return false;
    int result = 0;
    // One frame may yield no packet or several. EAGAIN asks for more input and EOF ends the
    // draining; other results are failures.
    while ((result = avcodec_receive_packet(codec_.get(), packet_.get())) == 0) {
      av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      // The muxer takes over the packet's data and leaves it blank for the next round.
      if (av_interleaved_write_frame(format_.get(), packet_.get()) < 0) return false;
    }
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
  }

  OutputHandle format_;
  AVStream* stream_ = nullptr;
  CodecContextHandle codec_;
  ScalerHandle scaler_;
  FrameHandle frame_;
  PacketHandle packet_;
};

}  // namespace

bool WriteVideo(const std::filesystem::path& file, const VideoSpec& spec,
                const std::function<Raster(int)>& picture) {
  // Encoders print their statistics when they close; only errors matter.
  av_log_set_level(std::min(av_log_get_level(), AV_LOG_ERROR));
  Encoder encoder;
  return encoder.Open(file, spec) && encoder.Write(spec, picture);
}

std::vector<CodedFrame> VideoPackets(const std::filesystem::path& file) {
  std::vector<CodedFrame> packets;
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) != 0) return packets;
  // On failure avformat_open_input frees the context itself, so the handle takes it only after
  // success.
  const FormatHandle format(opened);
  if (avformat_find_stream_info(opened, nullptr) < 0) return packets;
  const int stream = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) return packets;
  const PacketHandle packet(av_packet_alloc());
  // A read error ends the loop just as the end of the file does, leaving the packets gathered so
  // far.
  while (packet && av_read_frame(opened, packet.get()) == 0) {
    if (packet->stream_index == stream) {
      // Copies the bytes, because the packet is released before the next read.
      packets.push_back(
          {{packet->data, packet->data + packet->size}, (packet->flags & AV_PKT_FLAG_KEY) != 0});
    }
    av_packet_unref(packet.get());
  }
  return packets;
}

}  // namespace dw::test
