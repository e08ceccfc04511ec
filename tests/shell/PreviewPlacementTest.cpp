#include <gtest/gtest.h>

#include "shell/PreviewPlacement.h"

namespace dw {
namespace {

TEST(PreviewPlacement, CentresSmallPicturesAndStretchesLargeOnesFromTheCorner) {
  struct Case {
    int width;
    int height;
    PixelRect expected;
  };
  const Case cases[] = {
      {100, 50, {14, 39, 100, 50}},
      {1, 1, {63, 63, 1, 1}},
      // An odd margin leaves the extra pixel on the right and at the bottom.
      {119, 117, {4, 5, 119, 117}},
      {120, 120, {4, 4, 120, 120}},
      {240, 120, {4, 4, 120, 60}},
      {120, 240, {4, 4, 60, 120}},
      {200, 200, {4, 4, 120, 120}},
      // One side over the box is enough to stretch both.
      {121, 10, {4, 4, 120, 10}},
      {10, 121, {4, 4, 10, 120}},
      // The scaled side rounds to the nearest pixel: 7.5 up, 7.44 down.
      {160, 10, {4, 4, 120, 8}},
      {161, 10, {4, 4, 120, 7}},
      {10, 161, {4, 4, 7, 120}},
      {16384, 16384, {4, 4, 120, 120}},
      {16384, 1, {4, 4, 120, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const auto placed = PreviewPlacement(c.width, c.height);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(*placed, c.expected);
  }
}

TEST(PreviewPlacement, GivesNothingForAnEmptyPicture) {
  EXPECT_FALSE(PreviewPlacement(0, 0).has_value());
  EXPECT_FALSE(PreviewPlacement(0, 50).has_value());
  EXPECT_FALSE(PreviewPlacement(50, 0).has_value());
}

}  // namespace
}  // namespace dw
