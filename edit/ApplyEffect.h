#pragma once

#include "core/engine/Raster.h"

namespace dw {

// The effect of item `effectIndex` of the effect list on a picture:
//   0 none, 1 brightness, 2 contrast, 3 sharpness (these three take the
//   strength, -1000..1000), 4 inversion, 5 a 3 x 3 median, 6 a 3 x 3 median
//   followed by equalising the lightness alone.
// Any other index leaves the picture as it is: the catalog may list more
// entries than there are effects.
Raster ApplyEffect(const Raster& picture, int effectIndex, int strength);

}  // namespace dw
