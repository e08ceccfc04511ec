#include <gtest/gtest.h>

#include "core/RegionMotion.h"

namespace dw {
namespace {

TEST(MotionBetweenRegions, GivesThePathsMoveInTheFramesDots) {
  struct Case {
    const char* name;
    Region before;
    Region after;
    Motion expected;
  };
  // Frames of 160 x 54 dots; a region 320 x 108 wide is two pixels a dot.
  const Case cases[] = {
      {"still", {10, 20, 330, 128}, {10, 20, 330, 128}, {0, 0, 1, 1}},
      // The area moves 3 pixels right and 2 down: the picture 1.5 and 1
      // dots left and up.
      {"pan", {10, 20, 330, 128}, {13, 22, 333, 130}, {-1.5, -1, 1, 1}},
      {"pan back", {13, 22, 333, 130}, {10, 20, 330, 128}, {1.5, 1, 1, 1}},
      // Half the size about the same top-left corner: twice as large.
      {"zoom in", {0, 0, 320, 108}, {0, 0, 160, 54}, {0, 0, 2, 2}},
      {"zoom out", {0, 0, 160, 54}, {0, 0, 320, 108}, {0, 0, 0.5, 0.5}},
      // About the centre: the corner's dot 0 came from dot 40, 13.5.
      {"zoom in about the centre", {0, 0, 320, 108}, {80, 27, 240, 81}, {-80, -27, 2, 2}},
      {"an empty region", {0, 0, 0, 54}, {0, 0, 160, 54}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const Motion m = MotionBetweenRegions(c.before, c.after, 160, 54);
    EXPECT_DOUBLE_EQ(m.dx, c.expected.dx) << c.name;
    EXPECT_DOUBLE_EQ(m.dy, c.expected.dy) << c.name;
    EXPECT_DOUBLE_EQ(m.scaleX, c.expected.scaleX) << c.name;
    EXPECT_DOUBLE_EQ(m.scaleY, c.expected.scaleY) << c.name;
  }
}

}  // namespace
}  // namespace dw
