/*
 * Creates pictures and reads and writes their pixels. Both ways of making a sized picture pass
 * through Unset, which checks size and depth before it allocates; a refusal shows as an empty
 * picture, not an error.
 */
#include "core/engine/Raster.h"

#include <algorithm>

namespace dw {

bool Raster::SizeAllowed(std::int64_t width, std::int64_t height) {
  // The sides are checked before the product, so it cannot overflow. Both limits matter: 16384 x
  // 16384 is 268,435,456 pixels, above kMaxPixels.
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

Raster::Raster(int width, int height, int bits) : Raster(Unset(width, height, bits)) {
  std::fill(pixels_.begin(), pixels_.end(), 0);
}

Raster Raster::Unset(int width, int height, int bits) {
  Raster picture;
  if (!SizeAllowed(width, height)) return picture;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 24) return picture;
  picture.width_ = width;
  picture.height_ = height;
  picture.bits_ = bits;
  if (picture.Indexed()) picture.palette_ = GreyPalette(bits);
  // The allocator's argumentless construct leaves these bytes unset; the public constructor zeroes
  // them afterwards.
  picture.pixels_.resize(static_cast<std::size_t>(width) * height * picture.BytesPerPixel());
  return picture;
}

Rgb Raster::At(int x, int y) const {
  const std::uint8_t* p = pixels_.data() + Offset(x, y);
  if (!Indexed()) return {p[0], p[1], p[2]};
  // Palette() lets callers shorten the palette, so an index may have no entry.
  return *p < palette_.size() ? palette_[*p] : Rgb{};
}

void Raster::Set(int x, int y, Rgb c) {
  std::uint8_t* p = pixels_.data() + Offset(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

void Raster::Fill(Rgb c) {
  if (Indexed()) {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    return;
  }
  for (std::size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
  }
}

std::vector<Rgb> GreyPalette(int bits) {
  const int count = 1 << bits;
  const int max = count - 1;
  std::vector<Rgb> palette(count);
  for (int i = 0; i < count; ++i) {
    // The division is exact for 1, 2, 4 and 8 bits; 2 bits step by 85: 0, 85, 170, 255.
    const auto v = static_cast<std::uint8_t>(i * (255 / max));
    palette[i] = {v, v, v};
  }
  return palette;
}

}  // namespace dw
