/*
 * Turns the start and end areas that pass every test into picture regions for one frame.
 */
#include "core/AreaMarks.h"

namespace dw {

std::vector<AreaMark> AreaMarks(const WindowAreas& areas, int frame) {
  std::vector<AreaMark> marks;
  // Index i must mean the same area here and in firstPlacementPending.
  const CropArea* placed[] = {&areas.start, &areas.end};
  for (std::size_t i = 0; i < areas.firstPlacementPending.size(); ++i) {
    const CropArea& area = *placed[i];
    if (areas.firstPlacementPending[i] || area.editing || area.frameNumber != frame ||
        area.zoom <= 0) {
      continue;
    }
    marks.push_back({area.kind, PictureRegionOf(area, area.zoom)});
  }
  return marks;
}

}  // namespace dw
