/*
 * Computes each pixel from its scene coordinates alone, with no state carried between pixels, so
 * overlapping views agree wherever they meet. Shading, tile colour, stripes and grain are added up
 * for each channel.
 */
#include "tests/support/ScenePicture.h"

#include <algorithm>
#include <cstdint>

namespace dw::test {

namespace {

std::uint32_t Hash(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ static_cast<std::uint32_t>(y) * 0x85EBCA77U;
  h ^= h >> 15;
  h *= 0x2C1B3C6DU;
  return h ^ (h >> 12);
}

// 0 .. 2 * half - 1 .. 0 over a period of 2 * half.
int Triangle(int v, int half) {
  // The second modulo step brings negative v into range. With half 3 the values run 0, 1, 2, 2, 1,
  // 0.
  const int m = ((v % (2 * half)) + 2 * half) % (2 * half);
  return m < half ? m : 2 * half - 1 - m;
}

constexpr int kTileWidth = 97;
constexpr int kTileHeight = 71;

// Rounds down, unlike plain division: -1 / 97 gives -1, so the tile left of the origin is not
// merged with tile 0.
int FloorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

}  // namespace

Raster ScenePicture(int width, int height, int left, int top) {
  Raster picture(width, height, 24);
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = picture.Row(y);
    const int sy = top + y;
    for (int x = 0; x < picture.Width(); ++x) {
      const int sx = left + x;
      const std::uint32_t tile = Hash(FloorDiv(sx, kTileWidth), FloorDiv(sy, kTileHeight));
      const std::uint32_t grain = Hash(sx, sy);
      // Broad light across the scene, then each tile's own colour over it.
      const int light = Triangle(sx + sy / 2, 640) / 16 + Triangle(sy, 480) / 16;
      // Tests two hash bits that the tints do not use; both are zero for about one tile in four.
      const bool striped = (tile & 0x3000000U) == 0;
      const int stripe = striped && Triangle(sx + 2 * sy, 3) != 0 ? 36 : 0;
      const int noise = static_cast<int>(grain % 7) - 3;
      for (int c = 0; c < 3; ++c) {
        const int tint = static_cast<int>((tile >> (8 * c)) & 0x3F);
        const int value = 24 + light + tint + stripe + noise;
        row[3 * x + c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
      }
    }
  }
  return picture;
}

}  // namespace dw::test
