#pragma once

#include "core/engine/ColorRes.h"
#include "core/engine/Raster.h"

namespace dw {

// The dithering of item `index` of the dithering list: 0 Burkes, 1 the
// 12-neighbour minimized average error, 2 none, 3 ordered, 4 steady.
Dither DitherForItem(int index);

// Reduces a picture to the four device levels: per pixel the largest of
// red, green and blue, dithered to the greys 0, 85, 170, 255. The result is
// a 2-bit picture with those greys as its palette; an empty picture stays
// empty. Steady dithering keeps dots of `reference`, the device frame before
// this one; without one it is Burkes'.
// Whether a reduction with `dither` reads the device frame before, so that
// frames must be reduced one after the other.
constexpr bool NeedsFrameBefore(Dither dither) { return dither == Dither::Steady; }

Raster ReduceToDeviceLevels(const Raster& picture, Dither dither,
                            const Raster& reference = Raster());

}  // namespace dw
