#pragma once

#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// The frames as an animation of one size holds them: each laid at the top
// left of a canvas as wide as the widest frame and as tall as the tallest,
// the rest index 0 of an indexed frame (a device frame's dark level) or
// black. A frame of the canvas's size is kept as it is.
std::vector<Raster> OnCommonCanvas(std::vector<Raster> frames);

}  // namespace dw
