#pragma once

#include "core/engine/Raster.h"

namespace dw {

// Turns a picture clockwise by `hundredths` of a degree without
// interpolation. With `enlarge` the result is large enough for the whole
// turned picture, else it keeps the source size; uncovered pixels take
// `fill`. Multiples of 90 degrees are exact: four quarter turns give back the
// original. Indexed pictures are widened to 24 bits first.
Raster Rotate(const Raster& source, int hundredths, bool enlarge, Rgb fill);

}  // namespace dw
