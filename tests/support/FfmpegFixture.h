#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "core/engine/Raster.h"

namespace dw::test {

// Frame i of a made video is a flat grey of this level, so a test can tell
// which frame it got; 4 levels apart leaves room for lossy codecs.
constexpr int PaintedLevel(int index) { return 10 + 4 * index; }
// The index painted into a picture: the nearest by its mean grey, or -1 when
// the picture is empty or not flat within a few levels.
int PaintedIndex(const Raster& picture);

// How WriteMedia encodes its pictures.
struct MediaRecipe {
  const char* muxer = "matroska";  // nullptr: the first packet alone, a still picture file
  const char* encoder = "ffv1";
  int frames = 1;
  int width = 48;
  int height = 32;
  int gop = 10;
  int bFrames = 0;
  int fps = 25;
  // A fixed quantiser (FFmpeg's qscale, 1 is best); 0 leaves the encoder's
  // own rate control.
  int qscale = 2;
  // The encoder's 4:2:0 format, as cameras and encoders write it, instead of
  // the first of its formats that holds a grey without loss.
  bool yuv420 = false;
  // The encoder's own options by name, as `ffmpeg -x264-params ...` gives them.
  std::vector<std::pair<const char*, const char*>> options = {};
  // The muxer's own options, as `ffmpeg -movflags +faststart` gives them.
  std::vector<std::pair<const char*, const char*>> muxerOptions = {};
};

bool EncoderAvailable(const char* encoder);

// Encodes recipe.frames pictures with FFmpeg's encoder into the muxer's
// container; picture(i) gives frame i, 24 bits at the recipe's size, and
// without it frame i is painted PaintedLevel(i). False when that fails.
bool WriteMedia(const std::filesystem::path& file, const MediaRecipe& recipe,
                const std::function<Raster(int)>& picture = {});

struct CodedFrame {
  std::vector<std::uint8_t> bytes;
  bool key = false;
};

// The coded frames of the file's video stream (FFmpeg's best one) in stored
// order, as FFmpeg's demuxer reads them; empty when the file does not open.
std::vector<CodedFrame> VideoPackets(const std::filesystem::path& file);

// Copies the file's video stream (FFmpeg's best one) from its packet `first`
// (0-based, in stored order) on into a new file of the muxer, without
// decoding, as a cutter copies a stream (`ffmpeg -ss ... -c copy -copyinkf`):
// the packets before the next key frame come along, and the timestamps start
// at 0. False when that fails.
bool CopyVideoFrom(const std::filesystem::path& from, const std::filesystem::path& to,
                   const char* muxer, int first);

}  // namespace dw::test
