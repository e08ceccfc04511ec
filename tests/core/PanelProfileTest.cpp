/*
 * Checks the values a new PanelProfile starts with, and that its view size follows from the view's
 * edges, which count as part of the view.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/PanelProfile.h"

namespace dw {
namespace {

// The view's size agrees with its edges: 247 - 45 + 1 = 203 wide and 151 - 97 + 1 = 55 high.
TEST(PanelProfile, DefaultsDescribeTheStandardPanel) {
  const PanelProfile p;
  EXPECT_EQ(p.PanelFile, "Panel.bmp");
  EXPECT_EQ(p.Info, (PanelProfile::Rect{45, 60, 247, 96}));
  EXPECT_EQ(p.View(), (PanelProfile::Rect{45, 97, 247, 151}));
  EXPECT_EQ(p.Width, 160);
  EXPECT_EQ(p.Height, 54);
  EXPECT_EQ(p.PixelWidth, 46);
  EXPECT_EQ(p.PixelHeight, 34);
  EXPECT_EQ(p.PixelSpace, 12);
  EXPECT_EQ(p.ViewWidth(), 203);
  EXPECT_EQ(p.ViewHeight(), 55);
}

// Each size is the far edge minus the near edge plus one, so 10 to 169 gives 160 and 50 to 40
// gives -9. From the smallest to the largest 32-bit value there are 2^32 positions, which wraps to
// 0.
TEST(PanelProfile, SettingTheViewRecomputesItsInclusiveSize) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    PanelProfile::Rect view;
    std::int32_t width;
    std::int32_t height;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 1, 1},
      {{10, 20, 169, 73}, 160, 54},
      {{-5, -5, 5, 5}, 11, 11},
      // Not validated: edges crossed over give sizes of zero or less.
      {{50, 50, 49, 40}, 0, -9},
      // Spans beyond 32 bits wrap instead of overflowing.
      {{kMin, 0, kMax, 0}, 0, 1},
  };
  for (const Case& c : cases) {
    PanelProfile p;
    p.SetView(c.view);
    EXPECT_EQ(p.View(), c.view);
    EXPECT_EQ(p.ViewWidth(), c.width) << c.view.left << ".." << c.view.right;
    EXPECT_EQ(p.ViewHeight(), c.height) << c.view.top << ".." << c.view.bottom;
  }
}

}  // namespace
}  // namespace dw
