#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/engine/Raster.h"
#include "preview/SharedPalette.h"

namespace dw {

// Statuses of writing an animation with FFmpeg's encoders; 0 is success.
enum AnimationFileStatus : int {
  kAnimationFileOk = 0,
  kAnimationFileCannotWrite = 1,   // the file cannot be created, written or put in place
  kAnimationFileNoEncoder = 2,     // this FFmpeg has no such encoder or muxer
  kAnimationFileEncodeFailed = 3,  // the encoder or muxer refused the frames
  kAnimationFileNoFrames = 4,      // nothing to write, or frames of different sizes
};

// The cause behind an animation file status, in plain English words.
std::string_view AnimationFileStatusText(int status);

// Writes the frames as an animated GIF (looping) at `framesPerSecond`.
AnimationFileStatus WriteGif(const std::filesystem::path& file, const SharedPaletteFrames& frames,
                             int framesPerSecond);
// Writes the frames (any depth, one size) as an animated PNG (looping).
AnimationFileStatus WriteApng(const std::filesystem::path& file, const std::vector<Raster>& frames,
                              int framesPerSecond);

// Either file is written beside its target and takes its place only when
// complete: after a failure an existing target is as it was. A link at the
// target is replaced, and the file it points at left as it was.

}  // namespace dw
