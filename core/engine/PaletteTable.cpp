/*
 * Copies the palette over a zeroed 256-entry table, so indexes past its end read black.
 */
#include "core/engine/PaletteTable.h"

#include <algorithm>

namespace dw {

PaletteTable MakePaletteTable(const Raster& picture) {
  PaletteTable table{};
  const std::size_t count = std::min(picture.Palette().size(), table.size());
  std::copy_n(picture.Palette().begin(), count, table.begin());
  return table;
}

}  // namespace dw
