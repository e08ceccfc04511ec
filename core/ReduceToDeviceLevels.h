#pragma once

#include "core/engine/Dither.h"
#include "core/engine/Motion.h"
#include "core/engine/Raster.h"

namespace dw {

// Reduces a picture to the four device levels: per pixel the largest of
// red, green and blue, dithered to the greys 0, 85, 170, 255. The result is
// a 2-bit picture with those greys as its palette; an empty picture stays
// empty. Steady dithering keeps dots of `reference`, the device frame before
// this one, moved with the picture by `motion`; without one it is its
// kernel's plain diffusion.
Raster ReduceToDeviceLevels(const Raster& picture, Dither dither,
                            const Raster& reference = Raster(), const Motion& motion = Motion());

}  // namespace dw
