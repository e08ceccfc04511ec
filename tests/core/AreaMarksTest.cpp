/*
 * Checks which areas AreaMarks reports for a frame and where it puts them in the unzoomed picture.
 * PlacedAreas builds a state in which both areas yield a mark on frame 3. The later cases each
 * change one thing in that state and name the area whose mark is left.
 */
#include <gtest/gtest.h>

#include "core/AreaMarks.h"

namespace dw {
namespace {

// Both areas placed on frame 3; the start area at 200 %, the end one at 50 %.
WindowAreas PlacedAreas() {
  WindowAreas areas = StartAreas(PanelProfile());
  // An area whose first placement is still pending gets no mark, so both flags must be off here.
  areas.firstPlacementPending = {false, false};
  for (CropArea* area : {&areas.start, &areas.end}) {
    area->frameNumber = 3;
    area->Left = 80;
    area->Top = 60;
    area->Right = 892;
    area->Bottom = 280;
  }
  areas.start.zoom = 200;
  areas.end.zoom = 50;
  return areas;
}

TEST(AreaMarks, ThePlacedAreasOfTheFrameShownInPicturePixels) {
  const std::vector<AreaMark> marks = AreaMarks(PlacedAreas(), 3);
  ASSERT_EQ(marks.size(), 2U);
  EXPECT_EQ(marks[0].kind, CropArea::kStart);
  // At 200 % the coordinates are halved: 80 / 2 = 40, and the width is (892 - 80) / 2 = 406.
  EXPECT_EQ(marks[0].region.left, 40);
  EXPECT_EQ(marks[0].region.top, 30);
  EXPECT_EQ(marks[0].region.width, 406);
  EXPECT_EQ(marks[0].region.height, 110);
  EXPECT_EQ(marks[1].kind, CropArea::kEnd);
  // At 50 % they double: 80 / 0.5 = 160 and 812 / 0.5 = 1624.
  EXPECT_EQ(marks[1].region.left, 160);
  EXPECT_EQ(marks[1].region.width, 1624);
}

TEST(AreaMarks, LeaveOutAreasEditedOnOtherFramesNotPlacedOrWithoutZoom) {
  struct Case {
    const char* name;
    void (*change)(WindowAreas&);
    int frame;
    // Kind of the one mark that remains, or -1 where no mark is expected.
    int kindLeft;
  };
  const Case cases[] = {
      {"the start area edited", [](WindowAreas& a) { a.start.editing = true; }, 3, CropArea::kEnd},
      {"the end area on another frame", [](WindowAreas& a) { a.end.frameNumber = 4; }, 3,
       CropArea::kStart},
      {"the start area not placed yet", [](WindowAreas& a) { a.firstPlacementPending[0] = true; },
       3, CropArea::kEnd},
      {"the end area cleared with its picture",
       [](WindowAreas& a) { ClearArea(a, CropArea::kEnd); }, 1, -1},
      {"a zoom of 0 cuts nothing", [](WindowAreas& a) { a.start.zoom = 0; }, 3, CropArea::kEnd},
  };
  for (const Case& c : cases) {
    WindowAreas areas = PlacedAreas();
    c.change(areas);
    const std::vector<AreaMark> marks = AreaMarks(areas, c.frame);
    if (c.kindLeft < 0) {
      EXPECT_TRUE(marks.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(marks.size(), 1U) << c.name;
    EXPECT_EQ(marks[0].kind, c.kindLeft) << c.name;
  }
  EXPECT_TRUE(AreaMarks(PlacedAreas(), 2).empty());
}

}  // namespace
}  // namespace dw
