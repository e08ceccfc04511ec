#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/CropArea.h"
#include "core/CutArea.h"
#include "core/CutRegion.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// Every pixel tells where it lies: red and green the column, blue the row.
Raster ColumnPicture(int width, int height) {
  return test::RgbPicture(width, height, [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(x >> 8),
               static_cast<std::uint8_t>(y)};
  });
}

// The source column each dot of row 0 shows; -1 for a black dot.
std::vector<int> Columns(const Raster& cut) {
  std::vector<int> columns;
  for (int x = 0; x < cut.Width(); ++x) {
    const Rgb c = cut.At(x, 0);
    columns.push_back(c == Rgb{} ? -1 : c.r + 256 * c.g);
  }
  return columns;
}

// With whole-pixel corners the region is cut exactly as CutArea cuts the
// same rectangle, including the centres that fall on a pixel edge when a
// region shrinks by a whole factor.
TEST(CutRegion, IsCutAreaWhereTheCornersAreWhole) {
  struct Case {
    const char* name;
    int left;
    int top;
    int right;
    int bottom;
    int width;
    int height;
  };
  const Case cases[] = {
      {"shrinking by two: centres on pixel edges", 10, 4, 330, 112, 160, 54},
      {"shrinking by three", 0, 0, 480, 162, 160, 54},
      {"shrinking by an odd ratio", 7, 3, 260, 95, 160, 54},
      {"enlarging", 40, 20, 90, 37, 160, 54},
      {"past the right and bottom edges", 400, 90, 560, 190, 160, 54},
      {"before the left and top edges", -30, -12, 100, 40, 160, 54},
      {"one dot", 5, 5, 50, 40, 1, 1},
  };
  const Raster source = test::BusyPicture(501, 163, 1, 255, 3);
  for (const Case& c : cases) {
    CropArea area;
    area.Left = c.left;
    area.Top = c.top;
    area.Right = c.right;
    area.Bottom = c.bottom;
    EXPECT_EQ(CutRegion(source, {1.0 * c.left, 1.0 * c.top, 1.0 * c.right, 1.0 * c.bottom}, c.width,
                        c.height),
              CutArea(area, 100, source, c.width, c.height))
        << c.name;
  }
}

// A corner between two pixels stays there: the dots sample the region at
// their centres. CutArea truncates its corners to whole pixels first.
TEST(CutRegion, KeepsAFractionalCorner) {
  const Raster source = ColumnPicture(40, 1);
  EXPECT_EQ(Columns(CutRegion(source, {10.5, 0.0, 12.5, 1.0}, 4, 1)),
            (std::vector<int>{10, 11, 11, 12}));
  CropArea area;
  area.Left = 21;
  area.Right = 25;
  area.Bottom = 2;
  EXPECT_EQ(Columns(CutArea(area, 200, source, 4, 1)), (std::vector<int>{10, 10, 11, 11}));
  // A quarter pixel further moves the dots that cross a pixel edge.
  EXPECT_EQ(Columns(CutRegion(source, {10.75, 0.0, 12.75, 1.0}, 4, 1)),
            (std::vector<int>{11, 11, 12, 12}));
}

// Fractions times a picture size can fall a rounding error short of a
// whole pixel: 15 / 22 * 22 is 14.999999999999998 in double precision.
TEST(CutRegion, ACornerARoundingErrorShortOfAPixelIsThatPixel) {
  const Raster source = ColumnPicture(60, 1);
  const double left = 15.0 / 22.0 * 22.0;
  ASSERT_LT(left, 15.0);
  // Shrinking by two puts every dot's centre on a pixel edge.
  EXPECT_EQ(Columns(CutRegion(source, {left, 0.0, left + 8.0, 1.0}, 4, 1)),
            (std::vector<int>{16, 18, 20, 22}));
}

TEST(CutRegion, TakesIndexedSourcesThroughTheirPalette) {
  Raster source(6, 2, 2);
  for (int x = 0; x < 6; ++x) source.SetIndex(x, 1, static_cast<std::uint8_t>(x % 4));
  const Raster cut = CutRegion(source, {0.0, 1.0, 6.0, 2.0}, 6, 1);
  ASSERT_EQ(cut.Bits(), 24);
  EXPECT_EQ(cut.At(1, 0), (Rgb{85, 85, 85}));
  EXPECT_EQ(cut.At(3, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(cut.At(4, 0), (Rgb{0, 0, 0}));
}

// Scaled by area, each dot is the mean of the pixels under it, each in the
// share of the dot it covers; what lies outside the source adds black.
TEST(CutRegion, ByAreaEachDotAveragesThePixelsItCovers) {
  // Red 0, 40, 80, 120 by column; green 10 on row 0, 30 on row 1.
  const Raster source = test::RgbPicture(4, 2, [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(10 + 20 * y), 0};
  });
  struct Case {
    const char* name;
    Region region;
    int width;
    int height;
    std::vector<Rgb> row0;
  };
  const Case cases[] = {
      {"two by two pixels a dot", {0, 0, 4, 2}, 2, 1, {{20, 20, 0}, {100, 20, 0}}},
      // A dot 1.5 pixels wide: 2/3 of pixel 0 and 1/3 of pixel 1, then
      // 1/3 of pixel 1 and 2/3 of pixel 2.
      {"a pixel and a half a dot", {0, 0, 3, 1}, 2, 1, {{13, 10, 0}, {67, 10, 0}}},
      {"half of it outside", {-2, 0, 2, 1}, 1, 1, {{10, 5, 0}}},
      {"dots smaller than a pixel", {1, 1, 2, 2}, 2, 1, {{40, 30, 0}, {40, 30, 0}}},
  };
  for (const Case& c : cases) {
    const Raster cut = CutRegion(source, c.region, c.width, c.height, Scaling::kArea);
    ASSERT_EQ(cut.Width(), c.width) << c.name;
    ASSERT_EQ(cut.Height(), c.height) << c.name;
    ASSERT_EQ(cut.Bits(), 24) << c.name;
    for (int x = 0; x < c.width; ++x) EXPECT_EQ(cut.At(x, 0), c.row0[x]) << c.name << " " << x;
  }
  // An indexed source is averaged through its palette.
  Raster indexed(2, 1, 2);
  indexed.SetIndex(0, 0, 0);
  indexed.SetIndex(1, 0, 3);
  EXPECT_EQ(CutRegion(indexed, {0, 0, 2, 1}, 1, 1, Scaling::kArea).At(0, 0),
            (Rgb{128, 128, 128}));
}

TEST(CutRegion, NothingToCutGivesAnEmptyPicture) {
  const Raster source = ColumnPicture(20, 10);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    const Raster* source;
    Region region;
    int width;
    int height;
  };
  const Raster none;
  const Case cases[] = {
      {"no width", &source, {5.0, 0.0, 5.0, 4.0}, 8, 2},
      {"no height", &source, {0.0, 3.0, 5.0, 3.0}, 8, 2},
      {"right before left", &source, {6.0, 0.0, 2.0, 4.0}, 8, 2},
      {"a corner that is not a number", &source, {0.0, nan, 5.0, 4.0}, 8, 2},
      {"no source", &none, {0.0, 0.0, 5.0, 4.0}, 8, 2},
      {"no dots", &source, {0.0, 0.0, 5.0, 4.0}, 0, 2},
      {"too many dots", &source, {0.0, 0.0, 5.0, 4.0}, Raster::kMaxSide + 1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(CutRegion(*c.source, c.region, c.width, c.height).Empty()) << c.name;
  }
}

}  // namespace
}  // namespace dw
