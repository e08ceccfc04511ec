#include "core/CutArea.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/engine/Geometry.h"
#include "core/engine/PaletteTable.h"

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
  const int cutWidth = ToPixels(right - left);
  const int cutHeight = ToPixels(bottom - top);
  // Sizes the engine would refuse for the cut region or the result give no
  // picture, as the copy and the resize would.
  if (!Raster::SizeAllowed(cutWidth, cutHeight) || !Raster::SizeAllowed(width, height)) return {};

  // Each dot comes straight from the source pixel that copying the region
  // and resizing the copy would bring to it: a region of a large photograph
  // is never copied whole to be shrunk to a few thousand dots.
  const int sourceLeft = ToPixels(left);
  const int sourceTop = ToPixels(top);
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const int sx = sourceLeft + NearestSourceIndex(x, cutWidth, width);
    columns[static_cast<std::size_t>(x)] = sx >= 0 && sx < source.Width() ? sx : -1;
  }
  const PaletteTable palette = MakePaletteTable(source);
  Raster out(width, height, 24);
  for (int y = 0; y < height; ++y) {
    const int sy = sourceTop + NearestSourceIndex(y, cutHeight, height);
    // Parts of the area outside the source stay black.
    if (sy < 0 || sy >= source.Height()) continue;
    const std::uint8_t* in = source.Row(sy);
    std::uint8_t* o = out.Row(y);
    for (int x = 0; x < width; ++x, o += 3) {
      const int sx = columns[static_cast<std::size_t>(x)];
      if (sx < 0) continue;
      if (source.Indexed()) {
        const Rgb colour = palette[in[sx]];
        o[0] = colour.r;
        o[1] = colour.g;
        o[2] = colour.b;
      } else {
        std::memcpy(o, in + 3 * static_cast<std::size_t>(sx), 3);
      }
    }
  }
  return out;
}

}  // namespace dw
