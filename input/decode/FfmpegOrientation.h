#pragma once

#include "input/decode/FfmpegInput.h"

namespace dw {

// The orientation of a picture FFmpeg's loader decoded, as viewers turn
// it: the EXIF orientation FFmpeg read from the picture itself (JPEG,
// WebP), or for a TIFF file the orientation tag of its first image
// directory, which FFmpeg does not pass on. kOrientationNormal otherwise.
int FfmpegFrameOrientation(const AVFrame& frame, const FfmpegInput& input);

}  // namespace dw
