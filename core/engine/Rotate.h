#pragma once

#include "core/engine/Raster.h"

namespace dw {

// Turns a picture clockwise on screen by `hundredths` of a degree (any
// value; whole turns are taken off), taking for every target pixel the
// source pixel its centre turns back onto, without interpolation. With
// `enlarge` the result is large enough for the whole turned picture (an
// empty picture when that exceeds the picture limits), else it keeps the
// source size and the turned picture is centred on it; uncovered pixels take
// `fill`. Multiples of 90 degrees are exact: four quarter turns give back the
// original. A whole turn returns the picture unchanged; otherwise indexed
// pictures are widened to 24 bits first.
Raster Rotate(const Raster& source, int hundredths, bool enlarge, Rgb fill);

}  // namespace dw
