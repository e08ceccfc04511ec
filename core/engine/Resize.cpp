/*
 * Resizes by copying whole pixels: source columns are looked up once for the full width, then each
 * target row picks its source row and copies through that list. Indexes are copied as they are,
 * never blended.
 */
#include "core/engine/Resize.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/engine/Geometry.h"

namespace dw {

Raster Resize(const Raster& source, int width, int height) {
  if (source.Empty() || !Raster::SizeAllowed(width, height)) return {};
  Raster out(width, height, source.Bits());
  // Replaces the grey palette the constructor set, so copied indexes keep their colours.
  out.Palette() = source.Palette();
  const int bytes = source.BytesPerPixel();
  std::vector<std::size_t> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    // Held as byte offsets: column 5 of a 24-bit row starts at byte 15.
    columns[static_cast<std::size_t>(x)] =
        static_cast<std::size_t>(NearestSourceIndex(x, source.Width(), width)) * bytes;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = source.Row(NearestSourceIndex(y, source.Height(), height));
    std::uint8_t* o = out.Row(y);
    if (bytes == 1) {
      for (int x = 0; x < width; ++x) o[x] = in[columns[static_cast<std::size_t>(x)]];
    } else {
      for (int x = 0; x < width; ++x)
        std::memcpy(o + 3 * x, in + columns[static_cast<std::size_t>(x)], 3);
    }
  }
  return out;
}

}  // namespace dw
