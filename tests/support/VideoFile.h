#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/engine/Raster.h"

namespace dw::test {

// How WriteVideo encodes its pictures.
struct VideoSpec {
  const char* encoder = "mjpeg";
  const char* muxer = "avi";
  int frames = 1;
  int width = 720;
  int height = 576;
  int fps = 25;
  int gop = 25;
  int bFrames = 0;
  // A fixed quantiser (FFmpeg's qscale, 1 is best); 0 leaves the encoder's
  // own rate control.
  int qscale = 0;
};

// Encodes spec.frames pictures with FFmpeg's encoder into the muxer's
// container; picture(i) gives frame i, 24 bits at the spec's size. False
// when that fails.
bool WriteVideo(const std::filesystem::path& file, const VideoSpec& spec,
                const std::function<Raster(int)>& picture);

struct CodedFrame {
  std::vector<std::uint8_t> bytes;
  bool key = false;
};

// The coded frames of the file's video stream (FFmpeg's best one) in stored
// order, as FFmpeg's demuxer reads them; empty when the file does not open.
std::vector<CodedFrame> VideoPackets(const std::filesystem::path& file);

}  // namespace dw::test
