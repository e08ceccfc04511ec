/*
 * Decodes a file's best video stream into rasters and measures how far two rasters differ. Decoder
 * is used once: Open sets up demuxer and codec, then Pictures feeds packets in and calls Receive
 * after each of the stream's packets to collect whatever frames are ready. A frame that cannot be
 * converted makes the whole result empty rather than shorter.
 */
#include "tests/support/FfmpegDecode.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "input/decode/FfmpegHandles.h"
#include "input/decode/RgbConverter.h"

namespace dw::test {

namespace {

class Decoder {
 public:
  bool Open(const std::filesystem::path& file) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) != 0) return false;
    // Taken over only after a successful open, since FFmpeg frees the context itself when opening
    // fails. From here each early return closes it.
    format_.reset(opened);
    if (avformat_find_stream_info(opened, nullptr) < 0) return false;
    stream_ = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream_ < 0) return false;
    const AVCodecParameters* parameters = opened->streams[stream_]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) return false;
    context_.reset(avcodec_alloc_context3(codec));
    return context_ && avcodec_parameters_to_context(context_.get(), parameters) >= 0 &&
           avcodec_open2(context_.get(), codec, nullptr) == 0;
  }

  std::optional<std::vector<Raster>> Pictures() {
    const PacketHandle packet(av_packet_alloc());
    while (av_read_frame(format_.get(), packet.get()) == 0) {
      if (packet->stream_index == stream_) {
        // A packet the decoder refuses is skipped, as FFmpeg's own tools
        // skip it.
        avcodec_send_packet(context_.get(), packet.get());
        if (!Receive()) return std::nullopt;
      }
      av_packet_unref(packet.get());
    }
    // An empty packet starts draining: frames the decoder held back for reordering come out now.
    avcodec_send_packet(context_.get(), nullptr);
    if (!Receive()) return std::nullopt;
    // Moves the list out, so a second call would not return these pictures again.
    return std::move(pictures_);
  }

 private:
  bool Receive() {
    for (;;) {
      const int received = avcodec_receive_frame(context_.get(), frame_.get());
      // Wanting more, the end, or a picture the decoder gave up on.
      if (received != 0) return true;
      Raster picture;
      const int converted = converter_.Convert(*frame_, picture);
      av_frame_unref(frame_.get());
      if (converted != 0) return false;
      pictures_.push_back(std::move(picture));
    }
  }

  FormatHandle format_;
  int stream_ = -1;
  CodecContextHandle context_;
  FrameHandle frame_{av_frame_alloc()};
  RgbConverter converter_;
  std::vector<Raster> pictures_;
};

}  // namespace

std::optional<std::vector<Raster>> FfmpegPictures(const std::filesystem::path& file) {
  Decoder decoder;
  if (!decoder.Open(file)) return std::nullopt;
  return decoder.Pictures();
}

double Psnr(const Raster& a, const Raster& b) {
  // Indexed rasters are refused too, because the loop below reads three bytes a pixel.
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Indexed() || b.Indexed()) return 0;
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    const std::uint8_t* p = a.Row(y);
    const std::uint8_t* q = b.Row(y);
    for (int x = 0; x < a.Width() * 3; ++x) {
      const double d = static_cast<double>(p[x]) - q[x];
      sum += d * d;
    }
  }
  // Equal pictures would divide by zero below.
  if (sum == 0) return 99;
  const double mse = sum / (3.0 * a.Width() * a.Height());
  // If every byte is off by one, the mean square error is 1 and the result about 48.1 dB.
  return 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace dw::test
