#include "core/CutArea.h"

#include <cstdint>
#include <vector>

#include "core/CutRegion.h"
#include "core/engine/Geometry.h"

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

AreaInPicture PictureRegionOf(const CropArea& area, int zoom) {
  const float c = static_cast<float>(zoom) * 0.01F;
  const float left = static_cast<float>(area.Left) / c;
  const float right = static_cast<float>(area.Right) / c;
  const float top = static_cast<float>(area.Top) / c;
  const float bottom = static_cast<float>(area.Bottom) / c;
  return {ToPixels(left), ToPixels(top), ToPixels(right - left), ToPixels(bottom - top)};
}

Raster CutArea(const CropArea& area, int zoom, const Raster& source, int width, int height) {
  // A zoom of 0 would divide by zero; no scale list item or area holds one.
  if (zoom <= 0 || source.Empty()) return {};
  const AreaInPicture cut = PictureRegionOf(area, zoom);
  const int cutWidth = cut.width;
  const int cutHeight = cut.height;
  // Sizes the engine would refuse for the cut region or the result give no
  // picture, as the copy and the resize would.
  if (!Raster::SizeAllowed(cutWidth, cutHeight) || !Raster::SizeAllowed(width, height)) return {};

  // Each dot comes straight from the source pixel that copying the region
  // and resizing the copy would bring to it: a region of a large photograph
  // is never copied whole to be shrunk to a few thousand dots.
  const int sourceLeft = cut.left;
  const int sourceTop = cut.top;
  const auto indices = [](int from, int length, int to, int size) {
    std::vector<int> picked(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
      const int index = from + NearestSourceIndex(i, length, to);
      picked[static_cast<std::size_t>(i)] = index >= 0 && index < size ? index : -1;
    }
    return picked;
  };
  return PickPixels(source, indices(sourceLeft, cutWidth, width, source.Width()),
                    indices(sourceTop, cutHeight, height, source.Height()));
}

}  // namespace dw
