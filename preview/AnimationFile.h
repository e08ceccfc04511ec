#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// Statuses of writing an animation; 0 is success.
enum AnimationFileStatus : int {
  kAnimationFileOk = 0,
  kAnimationFileCannotWrite = 1,   // the file cannot be created, written or put in place
  kAnimationFileNoEncoder = 2,     // this FFmpeg has no such encoder or muxer
  kAnimationFileEncodeFailed = 3,  // the encoder or muxer refused the frames
  kAnimationFileNoFrames = 4,      // nothing to write, or frames of different sizes
  kAnimationFileNoSource = 5,      // a frame could not be made (its maker knows why)
};

// The cause behind an animation file status, in plain English words.
std::string_view AnimationFileStatusText(int status);

// The frames of an animation, made one at a time so that a long one need
// not be held: a writer asks for them in order from the first, and from the
// first again when it passes over them once more.
class FrameSequence {
 public:
  virtual ~FrameSequence() = default;
  virtual int Count() const = 0;
  // Makes frame i, which stays valid until the next call; null when it
  // cannot be made.
  virtual const Raster* Make(int i) = 0;
};

// A sequence of frames already at hand, which outlive it.
class HeldFrames : public FrameSequence {
 public:
  explicit HeldFrames(const std::vector<Raster>& frames) : frames_(frames) {}
  explicit HeldFrames(std::vector<Raster>&&) = delete;
  int Count() const override { return static_cast<int>(frames_.size()); }
  const Raster* Make(int i) override;

 private:
  const std::vector<Raster>& frames_;
};

// Writes the frames as an animated GIF (looping) at `framesPerSecond`: a
// first pass over them chooses their one palette, a second encodes them.
AnimationFileStatus WriteGif(const std::filesystem::path& file, FrameSequence& frames,
                             int framesPerSecond);
// Writes the frames (any depth, one size) as an animated PNG (looping), of
// each frame after the first the rectangle that changed.
AnimationFileStatus WriteApng(const std::filesystem::path& file, FrameSequence& frames,
                              int framesPerSecond);

// Either file is written beside its target and takes its place only when
// complete: after a failure an existing target is as it was. A link at the
// target is replaced, and the file it points at left as it was.

}  // namespace dw
