#pragma once

#include "core/engine/ColorRes.h"
#include "core/engine/Motion.h"
#include "core/engine/Raster.h"

namespace dw {

// The dithering of item `index` of the dithering list: 0 Burkes, 1 the
// 12-neighbour minimized average error, 2 none, 3 ordered, 4 steady,
// 5 Floyd-Steinberg, 6 Sierra's lite kernel.
Dither DitherForItem(int index);

// Whether a reduction with `dither` reads the device frame before, so that
// frames must be reduced one after the other.
constexpr bool NeedsFrameBefore(Dither dither) { return dither == Dither::Steady; }

// Reduces a picture to the four device levels: per pixel the largest of
// red, green and blue, dithered to the greys 0, 85, 170, 255. The result is
// a 2-bit picture with those greys as its palette; an empty picture stays
// empty. Steady dithering keeps dots of `reference`, the device frame before
// this one, moved with the picture by `motion`; without one it is its
// kernel's plain diffusion.
Raster ReduceToDeviceLevels(const Raster& picture, Dither dither,
                            const Raster& reference = Raster(), const Motion& motion = Motion());

}  // namespace dw
