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

// The start (kStart) or end (kEnd) area once its picture is gone: on input
// frame 1 without a picture size, to be placed afresh by its next press.
void ClearArea(WindowAreas& areas, int kind);

// The start and end areas follow their pictures. `count` input frames came
// in at 0-based frame `first`, making `total` in all: an area on a frame that
// was there from `first` on moves on by `count`.
void FollowInsertedFrames(WindowAreas& areas, int first, int count, int total);
// Input frames `first` .. `first` + `count` - 1 went: an area on a later
// frame moves back by `count`, an area on one of them is cleared.
void FollowRemovedFrames(WindowAreas& areas, int first, int count);

}  // namespace dw
