/*
 * Checks where InputViewPlace puts a picture in an area of fixed size, including the extra room
 * taken by scroll bars.
 */
#include <gtest/gtest.h>

#include "core/InputViewPlace.h"

namespace dw {
namespace {

// A side that fits is centred, rounding down: (414 - 160) / 2 = 127. A bar takes 17 more: the 800
// x 100 picture becomes 117 high and starts at (292 - 117) / 2 = 87. At 415 x 280 that room gives
// 297, more than 292, so both sides fill the area.
TEST(InputViewPlace, CentresWhatFitsAndGivesScrollBarsRoomOtherwise) {
  struct Case {
    const char* what;
    int width;
    int height;
    PixelRect expected;
  };
  // The input view's inner area is 414 x 292.
  const Case cases[] = {
      {"small picture, centred", 160, 120, {127, 86, 160, 120}},
      {"wide picture: full width, room for the horizontal bar", 800, 100, {1, 87, 414, 117}},
      {"tall picture: full height, room for the vertical bar", 100, 600, {148, 1, 117, 292}},
      {"large picture: both bars", 1000, 1000, {1, 1, 414, 292}},
      {"just too wide: the bar's room makes it too tall", 415, 280, {1, 1, 414, 292}},
      {"exactly the inner size", 414, 292, {1, 1, 414, 292}},
      {"empty view", 0, 0, {207, 146, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InputViewPlace(c.width, c.height, 414, 292), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace dw
