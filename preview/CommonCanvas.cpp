#include "preview/CommonCanvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace dw {

std::vector<Raster> OnCommonCanvas(std::vector<Raster> frames) {
  int width = 0;
  int height = 0;
  for (const Raster& frame : frames) {
    width = std::max(width, frame.Width());
    height = std::max(height, frame.Height());
  }
  for (Raster& frame : frames) {
    if (frame.Width() == width && frame.Height() == height) continue;
    // Black, or index 0, until the frame is laid on it.
    Raster canvas(width, height, frame.Bits());
    canvas.Palette() = frame.Palette();
    const auto rowBytes =
        static_cast<std::size_t>(frame.Width()) * static_cast<std::size_t>(frame.BytesPerPixel());
    for (int y = 0; y < frame.Height(); ++y) {
      std::memcpy(canvas.Row(y), frame.Row(y), rowBytes);
    }
    frame = std::move(canvas);
  }
  return frames;
}

}  // namespace dw
