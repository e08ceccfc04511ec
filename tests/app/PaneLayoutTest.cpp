/*
 * Tests the arithmetic that fits a view into a frame, keeping its proportions and a border of one
 * pixel on each side. One test pins an exact result, one checks general rules over many sizes, and
 * one covers sizes that leave no room.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/PaneLayout.h"

namespace dw {
namespace {

TEST(PaneLayout, DefaultViewInAPaneFrame) {
  // The room is 210 by 54. The height limits: 54 * 203 / 55 is 199.3, cut to 199. Centring gives
  // (212 - 199) / 2 = 6 and (56 - 54) / 2 = 1.
  EXPECT_EQ(PaneLayout(212, 56, 203, 55), (PixelRect{6, 1, 199, 54}));
}

TEST(PaneLayout, FillsTheFrameLessItsBorderInTheViewsProportions) {
  struct Case {
    int frameWidth;
    int frameHeight;
    int viewWidth;
    int viewHeight;
  };
  const Case cases[] = {
      {212, 56, 203, 55},  {212, 56, 160, 54},   {212, 56, 1, 1},    {212, 56, 1000, 10},
      {212, 56, 10, 1000}, {212, 56, 210, 54},   {212, 56, 211, 55}, {212, 56, 420, 108},
      {212, 56, 3, 7},     {300, 300, 203, 55},  {500, 120, 97, 33}, {212, 56, 4096, 4095},
      {4, 4, 203, 55},     {1920, 1080, 17, 13}, {212, 56, 105, 27},
  };
  for (const Case& c : cases) {
    const PixelRect pane = PaneLayout(c.frameWidth, c.frameHeight, c.viewWidth, c.viewHeight);
    const int roomWidth = c.frameWidth - 2;
    const int roomHeight = c.frameHeight - 2;
    SCOPED_TRACE(testing::Message() << "view " << c.viewWidth << "x" << c.viewHeight << " in "
                                    << c.frameWidth << "x" << c.frameHeight);
    EXPECT_LE(pane.width, roomWidth);
    EXPECT_LE(pane.height, roomHeight);
    EXPECT_GE(pane.width, 0);
    EXPECT_GE(pane.height, 0);
    // One side meets the border, up to the truncation of one pixel.
    EXPECT_TRUE(pane.width >= roomWidth - 1 || pane.height >= roomHeight - 1);
    // In proportion: width / height equals the view's ratio up to one pixel
    // of truncation on either side.
    const long long cross = static_cast<long long>(pane.width) * c.viewHeight -
                            static_cast<long long>(pane.height) * c.viewWidth;
    // A pixel cut from the width shifts the product by at most viewHeight, one cut from the height
    // by at most viewWidth. For the first case it is 199 * 55 - 54 * 203 = -17, well within 258.
    EXPECT_LT(std::llabs(cross), c.viewWidth + c.viewHeight);
    // Centred with integer halving.
    EXPECT_EQ(pane.left, (c.frameWidth - pane.width) / 2);
    EXPECT_EQ(pane.top, (c.frameHeight - pane.height) / 2);
  }
}

TEST(PaneLayout, ViewOrFrameWithoutRoomGivesAnEmptyCentredPane) {
  // The empty pane sits at the middle of the frame, 212 / 2 = 106 and 56 / 2 = 28. A frame 2 wide
  // has no room inside its border, and one 1 high gives 1 / 2 = 0 for the top.
  EXPECT_EQ(PaneLayout(212, 56, 0, 55), (PixelRect{106, 28, 0, 0}));
  EXPECT_EQ(PaneLayout(212, 56, 203, -4), (PixelRect{106, 28, 0, 0}));
  EXPECT_EQ(PaneLayout(2, 56, 203, 55), (PixelRect{1, 28, 0, 0}));
  EXPECT_EQ(PaneLayout(212, 1, 203, 55), (PixelRect{106, 0, 0, 0}));
}

}  // namespace
}  // namespace dw
