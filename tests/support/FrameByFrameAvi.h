#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dw::test {

// Codecs whose frames each decode on their own.
enum class FrameCodec {
  kDib,          // uncompressed 24-bit frames of 4 x 2
  kMjpeg,        // Motion JPEG of 16 x 16 that libjpeg wrote
  kFfmpegMjpeg,  // Motion JPEG of 32 x 16 that FFmpeg's own encoder wrote
};

// An AVI whose frame i is a flat colour of its own.
struct FrameByFrameAvi {
  FrameCodec codec = FrameCodec::kDib;
  int frames = 12;
  // Frames stored as empty chunks: dropped.
  std::vector<int> dropped{};
  // Frames whose chunk is cut to a third, so that it does not decode.
  std::vector<int> damaged{};
  // The stream's first position. A frame count taken as the stream's end
  // then promises this many frames more than there are.
  std::uint32_t start = 0;
};

// False when the file cannot be written or FFmpeg has no Motion JPEG encoder.
bool WriteFrameByFrameAvi(const std::filesystem::path& file, const FrameByFrameAvi& avi);

}  // namespace dw::test
