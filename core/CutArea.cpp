#include "core/CutArea.h"

#include <cstdint>

#include "core/engine/Combine.h"
#include "core/engine/Geometry.h"
#include "core/engine/Resize.h"

namespace dw {

int CutAreaZoom(const CropArea& area, const CropArea& start, const CropArea& end, int n, int t,
                bool interpolate, int scaleZoom) {
  if (!interpolate) return scaleZoom;
  if (n == 0 || t == 0) return area.zoom;
  // C++ division truncates toward zero, as the step needs; 64 bits keep the
  // product from overflowing.
  const std::int64_t step =
      static_cast<std::int64_t>(n) * (static_cast<std::int64_t>(end.zoom) - start.zoom) / t;
  return static_cast<int>(start.zoom + step);
}

Raster CutArea(const CropArea& area, int zoom, const Raster& source, int width, int height) {
  // A zoom of 0 would divide by zero; no scale list item or area holds one.
  if (zoom <= 0 || source.Empty()) return {};
  const float c = static_cast<float>(zoom) * 0.01F;
  const float left = static_cast<float>(area.Left) / c;
  const float right = static_cast<float>(area.Right) / c;
  const float top = static_cast<float>(area.Top) / c;
  const float bottom = static_cast<float>(area.Bottom) / c;
  const Raster blank(ToPixels(right - left), ToPixels(bottom - top), 24);
  if (blank.Empty()) return {};
  const PixelRect target{0, 0, blank.Width(), blank.Height()};
  const Raster cut = Combine(blank, target, source, ToPixels(left), ToPixels(top), CombineOp::Copy);
  return Resize(cut, width, height);
}

}  // namespace dw
