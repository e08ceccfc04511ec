#pragma once

#include "core/engine/Geometry.h"

namespace dw {

// Where a display pane goes inside its frame: as large as fits within the
// frame less a 1-pixel border on each side, in the view's proportions, and
// centred (integer halving). A view without positive size, or a frame with
// no room inside its border, gives an empty pane at the frame's centre.
PixelRect PaneLayout(int frameWidth, int frameHeight, int viewWidth, int viewHeight);

}  // namespace dw
