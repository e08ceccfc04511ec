#pragma once

#include <vector>

#include "core/engine/ChannelPlane.h"
#include "core/engine/Raster.h"

namespace dw {

// Ordered dither of a plane to the palette with an 8 x 8 Bayer matrix;
// writes the entry indexes into `out`, a picture of the plane's size. Each
// channel is moved by up to half the gap between the palette's levels
// around it, by the threshold of the pixel's place, before the nearest
// entry is taken, so the pattern repeats every 8 pixels both ways.
void OrderedDither(const ChannelPlane& plane, const std::vector<Rgb>& palette, Raster& out);

}  // namespace dw
