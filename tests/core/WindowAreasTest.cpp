#include <gtest/gtest.h>

#include "core/WindowAreas.h"

namespace dw {
namespace {

TEST(StartAreas, CoverTheWholeViewOfTheDefaultPanel) {
  const WindowAreas areas = StartAreas(PanelProfile());
  CropArea expected;
  expected.Right = 202;
  expected.Bottom = 54;
  EXPECT_EQ(areas.start, expected);
  expected.kind = CropArea::kEnd;
  EXPECT_EQ(areas.end, expected);
  expected.kind = CropArea::kText;
  EXPECT_EQ(areas.text, expected);
}

TEST(StartAreas, FollowTheViewRectangleAsItIs) {
  PanelProfile panel;
  panel.SetView({10, 20, 169, 73});
  const WindowAreas areas = StartAreas(panel);
  EXPECT_EQ(areas.start.Right, 159);
  EXPECT_EQ(areas.start.Bottom, 53);
  // A view without size gives an area without size, taken as it is.
  panel.SetView({10, 20, 9, 20});
  EXPECT_EQ(StartAreas(panel).end.Right, -1);
  EXPECT_EQ(StartAreas(panel).end.Bottom, 0);
}

// 10 input frames; 3 come in at 0-based frame `first`.
TEST(FollowInsertedFrames, AreasOnAndAfterTheInsertMoveOnWithTheirPictures) {
  struct Case {
    int first;
    int frameNumber;
    int expected;
  };
  const Case cases[] = {
      {4, 4, 4},     // before the insert
      {4, 5, 8},     // on the frame the insert comes before
      {4, 10, 13},   // the last frame
      {10, 10, 10},  // an insert after the last frame
      {0, 1, 4},
  };
  for (const Case& c : cases) {
    WindowAreas areas = StartAreas(PanelProfile());
    areas.start.frameNumber = c.frameNumber;
    areas.end.frameNumber = c.frameNumber;
    FollowInsertedFrames(areas, c.first, 3, 13);
    EXPECT_EQ(areas.start.frameNumber, c.expected) << c.first << " " << c.frameNumber;
    EXPECT_EQ(areas.end.frameNumber, c.expected) << c.first << " " << c.frameNumber;
  }
  // The first input of all: the areas had no picture to follow.
  WindowAreas areas = StartAreas(PanelProfile());
  FollowInsertedFrames(areas, 0, 3, 3);
  EXPECT_EQ(areas.start.frameNumber, 1);
}

}  // namespace
}  // namespace dw
