#pragma once

#include <vector>

#include "core/CutArea.h"
#include "core/WindowAreas.h"

namespace dw {

// An area shown dimmed on the input view: its kind and the part of the
// picture it cuts.
struct AreaMark {
  int kind = 0;
  AreaInPicture region;
};

// The start and end areas to show dimmed on input frame `frame` (1-based):
// those placed and not being edited that belong to it, with a zoom a cut
// can use.
std::vector<AreaMark> AreaMarks(const WindowAreas& areas, int frame);

}  // namespace dw
