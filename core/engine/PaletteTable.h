#pragma once

#include <array>

#include "core/engine/Raster.h"

namespace dw {

// The colour of every possible index byte of an indexed picture, so pixel
// loops need no range check: indexes without a palette entry read as black,
// as Raster::At reads them.
using PaletteTable = std::array<Rgb, 256>;
PaletteTable MakePaletteTable(const Raster& picture);

}  // namespace dw
