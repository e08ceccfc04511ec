#pragma once

#include "core/engine/TLead.h"
#include "edit/Undoctl.h"

namespace dw {

// Applies an effect to every output frame: records one undo snapshot of
// both lists, then replaces each colour frame with its effect result and
// each device frame with that result reduced to the device levels with
// `ditherItem`. Device frames are therefore derived afresh from the colour
// frames, even with effect 0 (which drops anything drawn into device frames
// alone). Each list keeps its current index.
void ApplyToAllFrames(TLead& colour, TLead& device, TUndoControl& undo, int effectIndex,
                      int strength, int ditherItem);

}  // namespace dw
