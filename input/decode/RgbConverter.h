#pragma once

#include <vector>

#include "core/engine/Raster.h"
#include "input/decode/FfmpegHandles.h"

namespace dw {

// Turns decoded frames into 24-bit pictures through libswscale, keeping the
// scaler between frames of one size and format. Frames with alpha are laid
// over black, the colour of a dark dot; frames of a sample aspect ratio
// other than 1:1 are scaled in width to show as players show them.
class RgbConverter {
 public:
  // An FfmpegStatus; `picture` is set only on success.
  int Convert(const AVFrame& frame, Raster& picture);

 private:
  // True when the scaler writes the frame's rows at their own width whole
  // and no further, tried once on a small frame of its format and width.
  bool WritesExactRows(const AVFrame& frame);
  // Narrows a deep YUV frame into narrow_, in `narrow`, an 8-bit format.
  int Narrow(const AVFrame& frame, AVPixelFormat narrow);

  ScalerHandle scaler_;
  ScalerHandle narrower_;
  FrameHandle narrow_;
  int probedFormat_ = -1;
  int probedWidth_ = 0;
  bool exactRows_ = false;
  // The scaler's output, rows padded; RGBA for frames with alpha.
  std::vector<std::uint8_t> rows_;
};

}  // namespace dw
