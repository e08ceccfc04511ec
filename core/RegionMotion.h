#pragma once

#include "core/CutRegion.h"
#include "core/engine/Motion.h"

namespace dw {

// The motion between two frames cut to `width` x `height` dots from the
// regions `before` and `after` of one picture (any one unit for both): the
// change of the area's position and size, in dots of the frame after.
Motion MotionBetweenRegions(const Region& before, const Region& after, int width, int height);

}  // namespace dw
