/*
 * Pads or crops a frame to a given size from its top left corner, passing one that already fits
 * straight through.
 */
#include "preview/CommonCanvas.h"

#include <algorithm>
#include <cstring>

namespace dw {

Raster OnCanvas(Raster frame, int width, int height) {
  if (frame.Width() == width && frame.Height() == height) return frame;
  // Black, or index 0, until the frame is laid on it.
  Raster canvas(width, height, frame.Bits());
  canvas.Palette() = frame.Palette();
  const int rows = std::min(frame.Height(), height);
  // The narrower of the two rows, so the copy overruns neither raster.
  const auto rowBytes = static_cast<std::size_t>(std::min(frame.Width(), width)) *
                        static_cast<std::size_t>(frame.BytesPerPixel());
  for (int y = 0; y < rows; ++y) std::memcpy(canvas.Row(y), frame.Row(y), rowBytes);
  return canvas;
}

}  // namespace dw
