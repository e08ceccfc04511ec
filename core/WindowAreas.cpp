/*
 * Sets up the window's areas and keeps the start and end areas on their pictures as input frames
 * come and go. frameNumber counts from 1 while the frame positions passed in count from 0, so both
 * Follow functions convert before comparing.
 */
#include "core/WindowAreas.h"

#include <cstddef>

namespace dw {

WindowAreas StartAreas(const PanelProfile& panel) {
  CropArea start;
  start.Right = panel.ViewWidth() - 1;
  start.Bottom = panel.ViewHeight() - 1;
  start.kind = CropArea::kStart;
  CropArea end = start;
  end.kind = CropArea::kEnd;
  CropArea text = start;
  text.kind = CropArea::kText;
  return {start, end, text, {true, true}};
}

void ClearArea(WindowAreas& areas, int kind) {
  CropArea& area = kind == CropArea::kStart ? areas.start : areas.end;
  area.frameNumber = 1;
  area.pictureWidth = 0;
  area.pictureHeight = 0;
  // The kind doubles as the index into the two flags, so the text area's kind must not be passed.
  areas.firstPlacementPending[static_cast<std::size_t>(kind)] = true;
}

void FollowInsertedFrames(WindowAreas& areas, int first, int count, int total) {
  for (CropArea* area : {&areas.start, &areas.end}) {
    const int index = area->frameNumber - 1;
    // `total` already includes the new frames: with 2 inserted at 1 into 5, it is 7, so index 3
    // moves to 5 while an index of 5 or more named no earlier frame and stays.
    if (index >= first && index < total - count) area->frameNumber += count;
  }
}

void FollowRemovedFrames(WindowAreas& areas, int first, int count) {
  for (const int kind : {CropArea::kStart, CropArea::kEnd}) {
    CropArea& area = kind == CropArea::kStart ? areas.start : areas.end;
    const int index = area.frameNumber - 1;
    // With frames 2 and 3 removed, index 5 becomes 3, index 2 or 3 is cleared and index 1 stays.
    if (index >= first + count) {
      area.frameNumber -= count;
    } else if (index >= first) {
      ClearArea(areas, kind);
    }
  }
}

}  // namespace dw
