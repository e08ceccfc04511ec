#pragma once

#include <vector>

#include "core/engine/Dither.h"
#include "core/engine/Raster.h"

namespace dw {

// Widens any picture to 24 bits through its palette (engine flags 0 or 4).
Raster ToRgb24(const Raster& source);

// Reduces a picture to `bits` (1, 2, 4 or 8) per pixel with the user palette
// (engine palette flag 16); the result's palette is `palette`, of at most
// 2^bits entries. Returns an empty picture for an empty source, other
// depths, or a palette that is empty or larger than 2^bits. Steady
// diffusion reads the frame before from `reference`, that frame's result
// with the same palette; without it (an empty picture, or one that does not
// fit) it is its kernel's plain diffusion. The other methods ignore it.
Raster ColorRes(const Raster& source, int bits, const std::vector<Rgb>& palette, Dither dither,
                const Raster& reference = Raster());

}  // namespace dw
