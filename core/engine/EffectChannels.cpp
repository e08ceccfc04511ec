/*
 * Brings pictures to channel bytes and applies a 256-entry table to them, so that an effect need
 * only supply the table.
 */
#include "core/engine/EffectChannels.h"

#include <algorithm>

#include "core/engine/ColorRes.h"

namespace dw {

bool IsGreyPlane(const Raster& picture) {
  return picture.Bits() == 8 && picture.Palette() == GreyPalette(8);
}

Raster ChannelCopy(const Raster& source) {
  if (!source.Indexed() || IsGreyPlane(source)) return source;
  return ToRgb24(source);
}

int ClampLevel(int level) { return std::clamp(level, -1000, 1000); }

Raster MapChannels(const Raster& source, const ChannelTable& table) {
  Raster result = ChannelCopy(source);
  std::uint8_t* data = result.Data();
  // In a grey plane the byte written is still an index, but the grey palette makes index and level
  // the same, so the palette can stay.
  for (std::size_t i = 0; i < result.DataSize(); ++i) data[i] = table[data[i]];
  return result;
}

}  // namespace dw
