#pragma once

#include <array>

#include "core/CropArea.h"
#include "core/PanelProfile.h"

namespace dw {

// The three areas the main window holds.
struct WindowAreas {
  CropArea start;
  CropArea end;
  // Where the text is placed on the text page.
  CropArea text;
  // Per area (start, end): its first placement on a picture is still to
  // come.
  std::array<bool, 2> firstPlacementPending{true, true};
};

// The areas at construction: start and end cover the panel's whole view,
// (0, 0)-(view width - 1, view height - 1), on input frame 1 at 100 %; the
// text area is a copy of the start area of the text kind.
WindowAreas StartAreas(const PanelProfile& panel);

}  // namespace dw
