#pragma once

#include "core/engine/TLead.h"

namespace dw {

// Milliseconds the input playback shows the control's current frame: the
// frame's own delay when its source keeps one for each frame (an animated
// GIF, a variable-rate video), else `interval`, the playback timer's one
// delay.
int ShownFrameDelay(const TLead& control, int interval);

}  // namespace dw
