#include "core/ApplyBackgroundColor.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dw {

namespace {

// The shade is computed from the whole stored level and only then cut to its
// low 8 bits; 64 bits keep the product defined for any stored level.
std::uint8_t Shade(std::int32_t level, int i) {
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(level) * i / 3 & 0xFF);
}

}  // namespace

Raster ApplyBackgroundColor(const Raster& picture, const ColorLevels& levels,
                            BackgroundColorCode code) {
  Raster result = picture;
  if (!result.Indexed()) return result;
  const BackgroundColorFields f = FieldsOf(code);
  const std::int32_t r = levels.red.levels[f.red];
  const std::int32_t g = levels.green.levels[f.green];
  const std::int32_t b = levels.blue.levels[f.blue];
  std::vector<Rgb>& palette = result.Palette();
  const int entries = std::min<int>(4, static_cast<int>(palette.size()));
  for (int i = 0; i < entries; ++i) palette[i] = {Shade(r, i), Shade(g, i), Shade(b, i)};
  return result;
}

}  // namespace dw
