/*
 * Makes numbered test clips with FFmpeg's libraries, shortens an MP4's edit list in place, decodes
 * files through the ffmpeg command and measures how far pictures differ. In ClipWriter, Open
 * prepares the encoder, muxer and scaler, WriteFrames converts and sends each picture, and Send
 * moves finished packets to the muxer. Times count in the encoder's time base until Send rescales
 * them for the stream.
 */
#include "tests/support/PhoneMedia.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/display.h>
#include <libavutil/log.h>
}

#include "input/decode/FfmpegHandles.h"

namespace dw::test {
namespace {

struct OutputCloser {
  void operator()(AVFormatContext* format) const {
    // avformat_free_context does not close the file, so that happens first, while the context
    // still holds its handle.
    if (format->pb != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};
using OutputHandle = std::unique_ptr<AVFormatContext, OutputCloser>;

// 4:2:0 as phones write; grey for GIF, whose colour formats keep too few
// levels to tell the frames apart.
AVPixelFormat ClipFormat(const AVCodec& codec) {
  // The outer loop sets the preference: 4:2:0 wins even if the codec lists grey earlier.
  for (AVPixelFormat wanted : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_GRAY8}) {
    for (const AVPixelFormat* f = codec.pix_fmts; f != nullptr && *f != AV_PIX_FMT_NONE; ++f) {
      if (*f == wanted) return wanted;
    }
  }
  return AV_PIX_FMT_NONE;
}

class ClipWriter {
 public:
  explicit ClipWriter(const ClipRecipe& recipe) : recipe_(recipe) {}

  bool Write(const std::filesystem::path& file) {
    // The trailer is written only after the header and all frames succeeded, as the muxer
    // requires.
    return Open(file) && WriteFrames() && av_write_trailer(format_.get()) >= 0;
  }

 private:
  // When starts is not empty it needs an entry for each frame.
  std::int64_t Start(int i) const { return recipe_.starts.empty() ? i : recipe_.starts[i]; }

  // How long the frame starting at `pts` lasts: up to the next one; the last
  // as long as the one before it.
  std::int64_t Duration(std::int64_t pts) const {
    // Looked up by timestamp, not by a counter, because B-frames make packets leave the encoder
    // out of display order. Starts of 0, 2 and 5 give durations of 2, 3 and 3; a single frame gets
    // 1.
    for (int i = 0; i + 1 < recipe_.frames; ++i) {
      if (Start(i) == pts) return Start(i + 1) - pts;
    }
    return recipe_.frames > 1 ? Start(recipe_.frames - 1) - Start(recipe_.frames - 2) : 1;
  }

  bool Open(const std::filesystem::path& file) {
    const AVCodec* codec = avcodec_find_encoder_by_name(recipe_.encoder);
    if (codec == nullptr || ClipFormat(*codec) == AV_PIX_FMT_NONE) return false;
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, recipe_.muxer, file.c_str());
    if (format == nullptr) return false;
    format_.reset(format);
    stream_ = avformat_new_stream(format, nullptr);
    codec_.reset(avcodec_alloc_context3(codec));
    if (stream_ == nullptr || !codec_) return false;
    codec_->width = recipe_.width;
    codec_->height = recipe_.height;
    codec_->pix_fmt = ClipFormat(*codec);
    codec_->time_base = {1, recipe_.timeScale};
    codec_->gop_size = recipe_.gop;
    codec_->max_b_frames = recipe_.bFrames;
    // Such containers keep the codec headers once, outside the packets. The encoder has to know
    // before it is opened.
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
      codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVDictionary* options = nullptr;
    // x264's own B-frame choice would leave some out of a short clip.
    av_dict_set(&options, "x264-params", "b-adapt=0:scenecut=0", 0);
    // Options the encoder does not know stay in the dictionary without failing the call, so
    // encoders other than x264 open too.
    const int opened = avcodec_open2(codec_.get(), codec, &options);
    av_dict_free(&options);
    if (opened < 0) return false;
    // Copied after opening, since the encoder fills in its headers only then.
    if (avcodec_parameters_from_context(stream_->codecpar, codec_.get()) < 0) return false;
    stream_->time_base = codec_->time_base;
    // Mirror and flip act only when a rotation is set; a plain mirror needs a rotation of 0. The
    // flip changes the matrix that the rotation call has just filled, so it comes second.
    if (recipe_.rotation) {
      auto* matrix = reinterpret_cast<std::int32_t*>(
          av_stream_new_side_data(stream_, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)));
      if (matrix == nullptr) return false;
      av_display_rotation_set(matrix, *recipe_.rotation);
      av_display_matrix_flip(matrix, recipe_.mirror ? 1 : 0, recipe_.flip ? 1 : 0);
    }
    if (avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(format, nullptr) < 0) return false;
    scaler_.reset(sws_getContext(recipe_.width, recipe_.height, AV_PIX_FMT_RGB24, recipe_.width,
                                 recipe_.height, codec_->pix_fmt, SWS_BICUBIC, nullptr, nullptr,
                                 nullptr));
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    return scaler_ && frame_ && packet_;
  }

  bool WriteFrames() {
    for (int i = 0; i < recipe_.frames; ++i) {
      const Raster picture = ClipFrame(recipe_.width, recipe_.height, i);
      // The encoder may still hold earlier pictures for its B-frames, so each frame gets a new
      // buffer instead of overwriting the last.
      av_frame_unref(frame_.get());
      frame_->format = codec_->pix_fmt;
      frame_->width = recipe_.width;
      frame_->height = recipe_.height;
      if (av_frame_get_buffer(frame_.get(), 0) < 0) return false;
      const std::uint8_t* planes[4] = {picture.Data(), nullptr, nullptr, nullptr};
      const int strides[4] = {recipe_.width * 3, 0, 0, 0};
      sws_scale(scaler_.get(), planes, strides, 0, recipe_.height, frame_->data, frame_->linesize);
      frame_->pts = Start(i);
      if (!Send(frame_.get())) return false;
    }
    // A null frame makes the encoder hand over the packets it has held back.
    return Send(nullptr);
  }

  bool Send(const AVFrame* frame) {
    if (avcodec_send_frame(codec_.get(), frame) < 0) return false;
    int result = 0;
    // One frame can yield no packet or several. The loop ends normally when the encoder wants more
    // input or, after the flush, has nothing left.
    while ((result = avcodec_receive_packet(codec_.get(), packet_.get())) == 0) {
      // Encoders with a delay leave the duration out; the muxer would end
      // the last frame where it starts.
      packet_->duration = Duration(packet_->pts);
      // Taken off after the duration lookup, which needs the unshifted time. With editStart 5 and
      // no starts, frames 0 to 4 move to -5 to -1 and frame 5 to 0.
      const std::int64_t shift = recipe_.editStart > 0 ? Start(recipe_.editStart) : 0;
      packet_->pts -= shift;
      packet_->dts -= shift;
      // The muxer may have replaced the stream's time base when it wrote the header, so the packet
      // times are converted to the current one.
      av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      if (av_interleaved_write_frame(format_.get(), packet_.get()) < 0) return false;
    }
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
  }

  // Only a reference, so the recipe must outlive the writer.
  const ClipRecipe& recipe_;
  OutputHandle format_;
  AVStream* stream_ = nullptr;
  CodecContextHandle codec_;
  ScalerHandle scaler_;
  FrameHandle frame_;
  PacketHandle packet_;
};

// The caller makes sure that four bytes exist from `at` on; 00 00 03 E8 reads as 1000.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

Raster ClipFrame(int width, int height, int index) {
  Raster picture(width, height, 24);
  // Multiplied first, then reduced, so the marker stays within 20 to 239. Frame 17 gives 221 % 220
  // + 20 = 21. As 13 and 220 share no factor, 220 frames in a row all differ.
  const auto marker = static_cast<std::uint8_t>(20 + index * 13 % 220);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.Set(x, y,
                  {static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)), marker,
                   static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1))});
    }
  }
  return picture;
}

bool WriteClip(const std::filesystem::path& file, const ClipRecipe& recipe) {
  // Encoders print their statistics when they close; only errors matter.
  av_log_set_level(std::min(av_log_get_level(), AV_LOG_ERROR));
  ClipWriter writer(recipe);
  return writer.Write(file);
}

bool TrimEditListEnd(const std::filesystem::path& file, std::uint32_t milliseconds) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The muxer writes version 0 with a movie time scale of 1000: the box
  // name, version and flags, the entry count, then the first edit's
  // duration.
  const std::size_t at = bytes.find("elst");
  // Counted from the box name, the version is at 4, the entry count at 8 and the duration at 12 to
  // 15, hence the 16 bytes. Other versions or more than one edit are refused.
  if (at == std::string::npos || at + 16 > bytes.size() || bytes[at + 4] != 0 ||
      BigEndian32(bytes, at + 8) != 1 || bytes.find("mvhd") == std::string::npos) {
    return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // Written big-endian over the old value, so no box changes size: 1500 becomes 00 00 05 DC.
    bytes[at + 12 + i] = static_cast<char>(milliseconds >> (24 - 8 * i));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<Raster> FfmpegCommandFrames(const std::filesystem::path& file, int width, int height,
                                        const std::string& filter) {
  std::vector<Raster> frames;
  // Passthrough keeps ffmpeg from repeating or dropping frames to even out their timing.
  const std::string command = "ffmpeg -nostdin -v error -i '" + file.string() + "'" +
                              (filter.empty() ? "" : " -vf " + filter) +
                              " -vsync passthrough -f rawvideo -pix_fmt rgb24 -";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return frames;
  // Starting from size_t makes the whole product size_t; 48 x 32 gives 4608 bytes a frame.
  const std::size_t size = std::size_t{3} * width * height;
  for (;;) {
    Raster frame(width, height, 24);
    const std::size_t got = std::fread(frame.Data(), 1, size, pipe);
    if (got == size) {
      frames.push_back(std::move(frame));
      continue;
    }
    // Zero bytes mean the output ended on a frame boundary; a remainder means it does not divide
    // into pictures of this size.
    if (got != 0) frames.clear();
    break;
  }
  // The exit status is known only here, so frames already read are discarded if the command failed
  // late.
  if (pclose(pipe) != 0) frames.clear();
  return frames;
}

double MeanDifference(const Raster& a, const Raster& b) {
  // An empty picture also gives infinity, which keeps the division below from being by zero.
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Bits() != b.Bits() || a.Empty()) {
    return std::numeric_limits<double>::infinity();
  }
  double sum = 0;
  // The bytes widen to int before the subtraction, so 10 - 250 counts as 240 and does not wrap.
  for (std::size_t i = 0; i < a.DataSize(); ++i) sum += std::abs(a.Data()[i] - b.Data()[i]);
  return sum / static_cast<double>(a.DataSize());
}

}  // namespace dw::test
