#pragma once

#include <vector>

#include "core/engine/Dither.h"
#include "edit/OutputFrames.h"
#include "input/Picmcut.h"

namespace dw {

// Puts the frames of one generation into the output frames from index `at`
// on (below 0 or past the end: after the last frame): each new picture with
// its reduction to the device levels by `dither` against the device frame
// before it moved by the frame's motion (without it where the motion is not
// known), each copy (copyOf 1 or more) as a copy of the frame it names, so the last one ends current. When they do
// not all fit nothing is inserted: the window refuses such a generation
// before it starts.
// Returns the index after the last frame inserted.
int InsertMadeFrames(OutputFrames& frames, int at, const std::vector<MadeFrame>& made,
                     Dither dither);

}  // namespace dw
