#pragma once

#include "input/decode/EngineInput.h"

namespace dw {

// The orientation of a picture the engine's loader decoded, as viewers turn
// it: the EXIF orientation FFmpeg read from the picture itself (JPEG,
// WebP), or for a TIFF file the orientation tag of its first image
// directory, which FFmpeg does not pass on. kOrientationNormal otherwise.
int EngineFrameOrientation(const AVFrame& frame, const EngineInput& input);

}  // namespace dw
