#include "core/engine/Resize.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace dw {

namespace {

// Source pixel under the centre of target pixel i when `from` pixels are
// spread over `to`; a centre lying exactly on an edge takes the pixel after
// it.
int SourceIndex(int i, int from, int to) {
  return static_cast<int>((2 * std::int64_t{i} + 1) * from / (2 * std::int64_t{to}));
}

}  // namespace

Raster Resize(const Raster& source, int width, int height) {
  if (source.Empty() || !Raster::SizeAllowed(width, height)) return {};
  Raster out(width, height, source.Bits());
  out.Palette() = source.Palette();
  const int bytes = source.BytesPerPixel();
  std::vector<std::size_t> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    columns[static_cast<std::size_t>(x)] =
        static_cast<std::size_t>(SourceIndex(x, source.Width(), width)) * bytes;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = source.Row(SourceIndex(y, source.Height(), height));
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
