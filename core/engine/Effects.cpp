/*
 * Computes each effect once per possible channel value and leaves the pixels to MapChannels, so
 * the arithmetic does not grow with the picture.
 */
#include "core/engine/Effects.h"

#include <algorithm>
#include <cmath>

#include "core/engine/EffectChannels.h"

namespace dw {

namespace {

std::uint8_t ToChannel(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

Raster Intensity(const Raster& source, int level) {
  level = ClampLevel(level);
  // Returning here also keeps an indexed picture indexed, where MapChannels could widen it.
  if (level == 0) return source;
  const double t = std::abs(level) / 1000.0;
  ChannelTable table;
  for (int v = 0; v < 256; ++v) {
    // At level 500, t is 0.5 and v = 100 gives 100 + 155 * 0.25 = 138.75, stored as 139.
    table[v] = ToChannel(level > 0 ? v + (255 - v) * t / 2 : v - v * t / 2);
  }
  return MapChannels(source, table);
}

Raster Contrast(const Raster& source, int level) {
  level = ClampLevel(level);
  if (level == 0) return source;
  const double gain = std::pow(4.0, level / 1000.0);
  // The upper half mirrors the lower one, so rounding keeps the symmetry
  // around mid-grey.
  ChannelTable table;
  for (int v = 0; v < 128; ++v) {
    // At level 1000 the gain is 4, so v = 100 gives 17.5, rounded to 18, and its mirror 155 gets
    // 237; rounding 237.5 directly would give 238.
    table[v] = ToChannel(127.5 + (v - 127.5) * gain);
    table[255 - v] = static_cast<std::uint8_t>(255 - table[v]);
  }
  return MapChannels(source, table);
}

Raster Invert(const Raster& source) {
  ChannelTable table;
  for (int v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(255 - v);
  return MapChannels(source, table);
}

}  // namespace dw
