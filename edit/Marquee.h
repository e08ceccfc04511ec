#pragma once

#include "edit/TextPlacement.h"

namespace dw {

// The way a scrolling text travels across the panel.
enum class ScrollDirection { kLeft, kRight, kUp, kDown };

// Where a text of textWidth x textHeight dots stands in frame `frame`
// (0-based) of `frames` as it scrolls across a panel of panelWidth x
// panelHeight: centred across the direction of travel, entering just
// outside one edge in frame 0 and moving an equal share of the way in each
// frame, so that the frame after the last would be the first again and the
// animation loops without a jump.
DotPosition MarqueeDot(ScrollDirection direction, int frame, int frames, int textWidth,
                       int textHeight, int panelWidth, int panelHeight);

}  // namespace dw
