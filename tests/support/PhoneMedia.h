#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/Raster.h"

namespace dw::test {

// Frame i of a made clip: red grows to the right, green downwards, and blue
// tells the frame, so a turn, a mirror or a frame off by any number shows.
Raster ClipFrame(int width, int height, int index);

// How WriteClip encodes ClipFrame pictures, by default as phones write
// video: H.264 (libx264, 4:2:0, B-frames) in MP4.
struct ClipRecipe {
  const char* muxer = "mp4";
  const char* encoder = "libx264";
  int frames = 30;
  int width = 48;
  int height = 32;
  int gop = 12;
  int bFrames = 2;
  // The stream's time base is 1 / timeScale seconds; frame i starts at
  // starts[i] in it, or at i when starts is empty.
  int timeScale = 30;
  std::vector<std::int64_t> starts;
  // A display matrix on the stream: av_display_rotation_set of this many
  // degrees, then av_display_matrix_flip.
  std::optional<double> rotation;
  bool mirror = false;
  bool flip = false;
  // Frames before this one get negative timestamps, so the MP4 muxer writes
  // an edit list that starts the clip at it, as a trimmed copy holds.
  int editStart = 0;
};

// False when the encoder is missing or writing fails.
bool WriteClip(const std::filesystem::path& file, const ClipRecipe& recipe);

// Shortens the one edit of an MP4's edit list to `milliseconds` of movie
// time, as an editor trims a clip's end without writing it again. False
// when the file holds no such edit list.
bool TrimEditListEnd(const std::filesystem::path& file, std::uint32_t milliseconds);

// The frames the ffmpeg command decodes from the file, each once and in
// order, turned as it shows them and through its -vf `filter` when given,
// as 24-bit pictures of the given size. Empty when the command fails or
// gives a partial frame.
std::vector<Raster> FfmpegCommandFrames(const std::filesystem::path& file, int width, int height,
                                        const std::string& filter = {});

// The mean absolute difference of two pictures' channel bytes; infinity
// when their sizes differ.
double MeanDifference(const Raster& a, const Raster& b);

}  // namespace dw::test
