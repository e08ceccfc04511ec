#pragma once

#include <filesystem>

#include "core/engine/Raster.h"

namespace dw::test {

// Frame i of a made video is a flat grey of this level, so a test can tell
// which frame it got; 4 levels apart leaves room for lossy codecs.
constexpr int PaintedLevel(int index) { return 10 + 4 * index; }
// The index painted into a picture: the nearest by its mean grey, or -1 when
// the picture is empty or not flat within a few levels.
int PaintedIndex(const Raster& picture);

struct MediaSpec {
  const char* muxer = "matroska";  // nullptr: the first packet alone, a still picture file
  const char* encoder = "ffv1";
  int frames = 1;
  int width = 48;
  int height = 32;
  int gop = 10;
  int bFrames = 0;
  int fps = 25;
};

bool EncoderAvailable(const char* encoder);

// Encodes written.frames painted frames with FFmpeg's encoder into its muxer's
// container; false when that fails.
bool WriteMedia(const std::filesystem::path& file, const MediaSpec& written);

}  // namespace dw::test
