#include "core/engine/Turn.h"

#include <cstring>

namespace dw {

namespace {

// Pixels of a tile are read and written close together, so a transposed
// picture is not written one cache line a pixel.
constexpr int kTile = 32;

}  // namespace

Raster Turned(const Raster& picture, PictureTurn turn) {
  if (turn.None() || picture.Empty()) return picture;
  const int width = turn.transpose ? picture.Height() : picture.Width();
  const int height = turn.transpose ? picture.Width() : picture.Height();
  Raster out(width, height, picture.Bits());
  out.Palette() = picture.Palette();
  const int bytes = picture.BytesPerPixel();
  for (int ty = 0; ty < height; ty += kTile) {
    for (int tx = 0; tx < width; tx += kTile) {
      for (int y = ty; y < height && y < ty + kTile; ++y) {
        const int v = turn.flip ? height - 1 - y : y;
        std::uint8_t* row = out.Row(y);
        for (int x = tx; x < width && x < tx + kTile; ++x) {
          const int u = turn.mirror ? width - 1 - x : x;
          // (u, v) is where the pixel stands after the swap, before the mirrors.
          const int sx = turn.transpose ? v : u;
          const int sy = turn.transpose ? u : v;
          std::memcpy(row + static_cast<std::size_t>(x) * bytes,
                      picture.Row(sy) + static_cast<std::size_t>(sx) * bytes, bytes);
        }
      }
    }
  }
  return out;
}

}  // namespace dw
