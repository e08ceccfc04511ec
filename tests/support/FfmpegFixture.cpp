/*
 * Encodes generated or supplied pictures into media files with FFmpeg's libraries, and reads or
 * copies the coded packets of such files. Writer does the encoding: Open must succeed first, then
 * Write runs each picture through Fill, which converts it to the encoder's pixel format, and Send,
 * which hands finished packets to Store. With a muxer named, packets go into a container; without
 * one, the first packet alone becomes the file. PaintedIndex goes the other way and tells from a
 * flat picture's grey level which painted frame it was.
 */
#include "tests/support/FfmpegFixture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <initializer_list>

extern "C" {
#include <libavutil/log.h>
}

#include "input/decode/FfmpegHandles.h"
#include "tests/support/Pictures.h"

namespace dw::test {
namespace {

// Freeing the context does not close its file, so that is done first. Formats flagged AVFMT_NOFILE
// do their own input and output and have nothing to close here.
struct OutputCloser {
  void operator()(AVFormatContext* format) const {
    if (format->pb != nullptr && (format->oformat->flags & AVFMT_NOFILE) == 0) {
      avio_closep(&format->pb);
    }
    avformat_free_context(format);
  }
};
using OutputHandle = std::unique_ptr<AVFormatContext, OutputCloser>;

// The first format of the encoder's own list that is 4:2:0.
AVPixelFormat Yuv420Format(const AVCodec& codec) {
  for (const AVPixelFormat* f = codec.pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
    if (*f == AV_PIX_FMT_YUV420P || *f == AV_PIX_FMT_YUVJ420P) return *f;
  }
  return codec.pix_fmts[0];
}

// The first of these the encoder takes: a grey frame converts to each
// without loss. Else the first the scaler can make.
AVPixelFormat GreyFormat(const AVCodec& codec) {
  // The wanted formats form the outer loop, so this order decides and not the encoder's.
  for (AVPixelFormat wanted :
       {AV_PIX_FMT_RGB24, AV_PIX_FMT_GRAY8, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P}) {
    for (const AVPixelFormat* f = codec.pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
      if (*f == wanted) return wanted;
    }
  }
  for (const AVPixelFormat* f = codec.pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
    if (sws_isSupportedOutput(*f) > 0) return *f;
  }
  return codec.pix_fmts[0];
}

AVPixelFormat ChooseFormat(const AVCodec& codec, bool yuv420) {
  // Some encoders publish no list of formats.
  if (codec.pix_fmts == nullptr) return AV_PIX_FMT_YUV420P;
  return yuv420 ? Yuv420Format(codec) : GreyFormat(codec);
}

class Writer {
 public:
  bool Open(const std::filesystem::path& file, const MediaRecipe& recipe) {
    file_ = file;
    const AVCodec* codec = avcodec_find_encoder_by_name(recipe.encoder);
    if (codec == nullptr) return false;
    if (recipe.muxer != nullptr) {
      AVFormatContext* format = nullptr;
      avformat_alloc_output_context2(&format, nullptr, recipe.muxer, file.c_str());
      if (format == nullptr) return false;
      // The handle owns the context from here, so the early returns below free it.
      format_.reset(format);
      stream_ = avformat_new_stream(format, nullptr);
      if (stream_ == nullptr) return false;
    }
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) return false;
    codec_->width = recipe.width;
    codec_->height = recipe.height;
    codec_->pix_fmt = ChooseFormat(*codec, recipe.yuv420);
    // One tick is one frame, which lets Fill use the frame index as its timestamp.
    codec_->time_base = {1, recipe.fps};
    codec_->framerate = {recipe.fps, 1};
    codec_->gop_size = recipe.gop;
    codec_->max_b_frames = recipe.bFrames;
    if (recipe.qscale > 0) {
      // Without this flag the encoder does not take global_quality as a fixed scale. A qscale of
      // zero or less leaves its default rate control.
      codec_->flags |= AV_CODEC_FLAG_QSCALE;
      codec_->global_quality = FF_QP2LAMBDA * recipe.qscale;
    }
    // Such containers keep the codec's headers once in the file header. The encoder has to know
    // before it is opened.
    if (format_ && (format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
      codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVDictionary* options = nullptr;
    for (const auto& [name, value] : recipe.options) av_dict_set(&options, name, value, 0);
    const int opened = avcodec_open2(codec_.get(), codec, &options);
    // Options the encoder did not recognise are still in the dictionary and are dropped here
    // without an error.
    av_dict_free(&options);
    if (opened < 0) return false;
    if (format_) {
      // Done after the codec is opened, as opening fills in the extra data the container needs.
      if (avcodec_parameters_from_context(stream_->codecpar, codec_.get()) < 0) return false;
      stream_->time_base = codec_->time_base;
      stream_->avg_frame_rate = codec_->framerate;
      if (avio_open(&format_->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
      AVDictionary* muxerOptions = nullptr;
      for (const auto& [name, value] : recipe.muxerOptions) {
        av_dict_set(&muxerOptions, name, value, 0);
      }
      // The muxer may replace the stream's time base here, so Store rescales to whatever it
      // settled on.
      const int written = avformat_write_header(format_.get(), &muxerOptions);
      av_dict_free(&muxerOptions);
      if (written < 0) return false;
    }
    // Input and output have the same size; only the pixel format changes.
    scaler_.reset(sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_RGB24, recipe.width,
                                 recipe.height, codec_->pix_fmt, SWS_BICUBIC, nullptr, nullptr,
                                 nullptr));
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    return scaler_ && frame_ && packet_;
  }

  bool Write(const MediaRecipe& recipe, const std::function<Raster(int)>& picture) {
    // Painted frames skip Raster, which refuses the oversized pictures some
    // tests need.
    std::vector<std::uint8_t> painted;
    for (int i = 0; i < recipe.frames; ++i) {
      // Declared outside the branch because rgb points into it until Fill has converted the
      // picture.
      Raster given;
      const std::uint8_t* rgb = nullptr;
      if (picture) {
        given = picture(i);
        if (given.Width() != recipe.width || given.Height() != recipe.height || given.Indexed()) {
          return false;
        }
        rgb = given.Data();
      } else {
        // Starting with a size_t keeps the product from overflowing int for very large pictures.
        painted.assign(std::size_t{3} * recipe.width * recipe.height,
                       static_cast<std::uint8_t>(PaintedLevel(i)));
        rgb = painted.data();
      }
      if (!Fill(rgb, i) || !Send(frame_.get())) return false;
    }
    // A null frame flushes the encoder, and its delayed packets must be stored before the trailer
    // is written.
    if (!Send(nullptr)) return false;
    return !format_ || av_write_trailer(format_.get()) >= 0;
  }

 private:
  // rgb: 24 bits at the codec's size, rows without padding.
  bool Fill(const std::uint8_t* rgb, int index) {
    // The encoder may still hold a reference to the last frame's buffer, so each frame gets a new
    // one.
    av_frame_unref(frame_.get());
    frame_->format = codec_->pix_fmt;
    frame_->width = codec_->width;
    frame_->height = codec_->height;
    if (av_frame_get_buffer(frame_.get(), 0) < 0) return false;
    const std::uint8_t* planes[4] = {rgb, nullptr, nullptr, nullptr};
    const int strides[4] = {codec_->width * 3, 0, 0, 0};
    if (sws_scale(scaler_.get(), planes, strides, 0, codec_->height, frame_->data,
                  frame_->linesize) <= 0) {
      return false;
    }
    frame_->pts = index;
    return true;
  }

  bool Send(const AVFrame* frame) {
    if (avcodec_send_frame(codec_.get(), frame) < 0) return false;
    int result = 0;
    while ((result = avcodec_receive_packet(codec_.get(), packet_.get())) == 0) {
      if (!Store()) return false;
    }
    // EAGAIN means the encoder wants another frame, AVERROR_EOF that flushing is complete;
    // anything else is a failure.
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
  }

  bool Store() {
    if (!format_) {
      // A still picture file is the encoder's first packet.
      if (stillWritten_) return true;
      stillWritten_ = true;
      std::ofstream out(file_, std::ios::binary);
      out.write(reinterpret_cast<const char*>(packet_->data), packet_->size);
      return static_cast<bool>(out);
    }
    // From ticks of 1/25 s to ticks of 1/90000 s, for example, timestamp 3 becomes 10800.
    av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    // Takes over the packet's data and leaves the packet blank, ready for the next receive.
    return av_interleaved_write_frame(format_.get(), packet_.get()) >= 0;
  }

  std::filesystem::path file_;
  OutputHandle format_;
  // Belongs to format_, and stays null when no muxer is named.
  AVStream* stream_ = nullptr;
  CodecContextHandle codec_;
  ScalerHandle scaler_;
  FrameHandle frame_;
  PacketHandle packet_;
  bool stillWritten_ = false;
};

}  // namespace

// Returns -1 for an empty picture or one that is not a flat grey. The index is not limited to the
// frames really written.
int PaintedIndex(const Raster& picture) {
  if (picture.Empty()) return -1;
  const double mean = Mean(picture);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb c = picture.At(x, y);
      for (int v : {c.r, c.g, c.b}) {
        // Leaves room for coding loss: around a mean of 100, a channel value of 103 passes and 104
        // does not.
        if (std::abs(v - mean) > 3.0) return -1;
      }
    }
  }
  // Relies on evenly spaced levels. If they began at 20 and rose by 10, a mean of 41 would give
  // 2.1 and so frame 2.
  return static_cast<int>(
      std::lround((mean - PaintedLevel(0)) / (PaintedLevel(1) - PaintedLevel(0))));
}

bool EncoderAvailable(const char* encoder) {
  return avcodec_find_encoder_by_name(encoder) != nullptr;
}

bool WriteMedia(const std::filesystem::path& file, const MediaRecipe& recipe,
                const std::function<Raster(int)>& picture) {
  // Encoders print their statistics when they close; only errors matter.
  av_log_set_level(std::min(av_log_get_level(), AV_LOG_ERROR));
  Writer writer;
  return writer.Open(file, recipe) && writer.Write(recipe, picture);
}

// Packets come in file order, which is decoding order. An empty list can mean a failure as well as
// a stream without packets.
std::vector<CodedFrame> VideoPackets(const std::filesystem::path& file) {
  std::vector<CodedFrame> packets;
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) != 0) return packets;
  const FormatHandle format(opened);
  if (avformat_find_stream_info(opened, nullptr) < 0) return packets;
  const int stream = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) return packets;
  const PacketHandle packet(av_packet_alloc());
  while (packet && av_read_frame(opened, packet.get()) == 0) {
    if (packet->stream_index == stream) {
      // The bytes are copied, as the packet's buffer is released right after.
      packets.push_back(
          {{packet->data, packet->data + packet->size}, (packet->flags & AV_PKT_FLAG_KEY) != 0});
    }
    av_packet_unref(packet.get());
  }
  return packets;
}

// Copies coded packets without decoding them, leaving out the first `first` of the video stream.
// The copy decodes from its start only if the first packet kept is a key frame.
bool CopyVideoFrom(const std::filesystem::path& from, const std::filesystem::path& to,
                   const char* muxer, int first) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, from.c_str(), nullptr, nullptr) != 0) return false;
  const FormatHandle input(opened);
  if (avformat_find_stream_info(opened, nullptr) < 0) return false;
  const int index = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (index < 0) return false;
  const AVStream* source = opened->streams[index];

  AVFormatContext* made = nullptr;
  if (avformat_alloc_output_context2(&made, nullptr, muxer, to.c_str()) < 0) return false;
  const OutputHandle output(made);
  AVStream* copy = avformat_new_stream(made, nullptr);
  if (copy == nullptr || avcodec_parameters_copy(copy->codecpar, source->codecpar) < 0) {
    return false;
  }
  // Zero lets the new muxer choose its own tag; the source container's may not be valid there.
  copy->codecpar->codec_tag = 0;
  copy->time_base = source->time_base;
  if (avio_open(&made->pb, to.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(made, nullptr) < 0) return false;

  const PacketHandle packet(av_packet_alloc());
  if (!packet) return false;
  int read = 0;
  std::int64_t shift = AV_NOPTS_VALUE;
  while (av_read_frame(opened, packet.get()) == 0) {
    // The counter moves only for video packets, since the stream test comes first: with first = 2,
    // video packets 0 and 1 are dropped.
    if (packet->stream_index != index || read++ < first) {
      av_packet_unref(packet.get());
      continue;
    }
    // The first kept packet's decoding time becomes zero, and each picture keeps its lead: dts
    // 3000 and pts 6000 turn into 0 and 3000.
    if (shift == AV_NOPTS_VALUE) shift = packet->dts;
    packet->pts -= shift;
    packet->dts -= shift;
    packet->stream_index = 0;
    // The byte position in the source file means nothing in the copy; -1 marks it unknown.
    packet->pos = -1;
    av_packet_rescale_ts(packet.get(), source->time_base, copy->time_base);
    if (av_interleaved_write_frame(made, packet.get()) < 0) return false;
  }
  return av_write_trailer(made) >= 0;
}

}  // namespace dw::test
