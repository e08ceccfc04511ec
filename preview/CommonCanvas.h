#pragma once

#include "core/engine/Raster.h"

namespace dw {

// The frame as an animation of one size holds it among larger ones: laid at
// the top left of a canvas of width x height (the widest and the tallest of
// the frames), the rest index 0 of an indexed frame (a device frame's dark
// level) or black. A frame of the canvas's size is kept as it is.
Raster OnCanvas(Raster frame, int width, int height);

}  // namespace dw
