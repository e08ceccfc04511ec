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

}  // namespace
}  // namespace dw
