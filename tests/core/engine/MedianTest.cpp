/*
 * Checks Median in two ways: against a slow reference that follows the definition, and against
 * pictures whose result can be told beforehand. The reference takes the window around a pixel for
 * one channel at a time, sorts it and picks the middle value, so the channels never influence each
 * other. The remaining tests cover isolated pixels, straight edges, and sizes that are even or
 * below three.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/engine/Effects.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// The median straight from its definition, one window at a time.
Raster ReferenceMedian(const Raster& picture, int size) {
  Raster result = picture;
  const int channels = picture.BytesPerPixel();
  const int r = size / 2;
  std::vector<int> window;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      for (int c = 0; c < channels; ++c) {
        window.clear();
        for (int dy = -r; dy <= r; ++dy) {
          for (int dx = -r; dx <= r; ++dx) {
            // A sample beyond the border repeats the nearest edge pixel, so the window is full
            // everywhere and its count stays odd. For size 3 at (0, 0) the corner pixel itself
            // enters four times.
            const int sx = std::clamp(x + dx, 0, picture.Width() - 1);
            const int sy = std::clamp(y + dy, 0, picture.Height() - 1);
            window.push_back(picture.Row(sy)[sx * channels + c]);
          }
        }
        std::sort(window.begin(), window.end());
        // With (2r + 1) squared values there is one true middle: index 4 of 9 for size 3.
        result.Row(y)[x * channels + c] = static_cast<std::uint8_t>(window[window.size() / 2]);
      }
    }
  }
  return result;
}

TEST(Median, MatchesTheDefinitionWithClampedEdges) {
  struct Shape {
    int width;
    int height;
  };
  // Most of these shapes are smaller than the widest window, which reaches three pixels each way,
  // so clamping works on opposite sides at once.
  for (const Shape shape : {Shape{23, 13}, Shape{1, 6}, Shape{6, 1}, Shape{2, 2}, Shape{1, 1}}) {
    const Raster colour = test::BusyPicture(shape.width, shape.height, 0, 255, 7);
    const Raster plane = test::GreyPlane(shape.width, shape.height, [](int x, int y) {
      return static_cast<std::uint8_t>((x * 151 + y * 73 + x * y) % 256);
    });
    for (int size : {3, 5, 7}) {
      SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << ", size " << size);
      EXPECT_EQ(Median(colour, size), ReferenceMedian(colour, size));
      EXPECT_EQ(Median(plane, size), ReferenceMedian(plane, size));
    }
  }
}

TEST(Median, RemovesIsolatedSaltAlsoInACorner) {
  Raster picture = test::RgbPicture(7, 5, [](int, int) { return Rgb{40, 80, 120}; });
  const Raster flat = picture;
  picture.Set(3, 2, {255, 255, 255});
  picture.Set(0, 0, {255, 0, 255});
  // In its own window a corner pixel fills four of the nine places through clamping. The other
  // five are flat, so the middle value is still the flat one.
  picture.Set(6, 4, {0, 0, 0});
  EXPECT_EQ(Median(picture, 3), flat);
}

TEST(Median, KeepsStraightEdges) {
  // Beside the edge, six of the nine values come from the pixel's own side, so the median cannot
  // cross it.
  const Raster vertical = test::RgbPicture(8, 6, [](int x, int) {
    return x < 3 ? Rgb{10, 20, 30} : Rgb{200, 150, 100};
  });
  const Raster horizontal =
      test::GreyPlane(8, 6, [](int, int y) { return static_cast<std::uint8_t>(y < 4 ? 0 : 255); });
  EXPECT_EQ(Median(vertical, 3), vertical);
  EXPECT_EQ(Median(horizontal, 3), horizontal);
}

TEST(Median, OddSizesOnly) {
  const Raster picture = test::BusyPicture(12, 9);
  // Sizes of one and below leave the picture as it is; an even size acts as the next odd one.
  EXPECT_EQ(Median(picture, 1), picture);
  EXPECT_EQ(Median(picture, 0), picture);
  EXPECT_EQ(Median(picture, -3), picture);
  EXPECT_EQ(Median(picture, 2), Median(picture, 3));
  EXPECT_EQ(Median(picture, 4), Median(picture, 5));
}

}  // namespace
}  // namespace dw
