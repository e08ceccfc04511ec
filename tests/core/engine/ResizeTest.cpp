/*
 * Checks that Resize picks one source pixel for each target pixel and never blends. Most tests
 * feed it a picture that stores each pixel's coordinates in its colour, so the result shows which
 * column and row were sampled. Others cover indexed pictures, refused sizes and the unchanged
 * size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/engine/Resize.h"

namespace dw {
namespace {

// A 24-bit picture whose pixel at (x, y) is (x, y, 7), so every resized
// pixel tells where it came from.
Raster Coordinates(int width, int height) {
  Raster picture(width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts wrap at 256, so the coordinates stay unambiguous only for sides up to 256; the
      // largest used here is 160.
      picture.Set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7});
    }
  }
  return picture;
}

std::vector<int> SourceColumns(int from, int to) {
  // One row is enough to see the column mapping, since red carries x.
  const Raster out = Resize(Coordinates(from, 1), to, 1);
  std::vector<int> columns;
  for (int x = 0; x < out.Width(); ++x) columns.push_back(out.At(x, 0).r);
  return columns;
}

TEST(ResizeTest, EachTargetPixelTakesTheSourcePixelUnderItsCentre) {
  struct Case {
    int from;
    int to;
    std::vector<int> columns;
  };
  // The source column is (x + 0.5) * from / to, rounded down. For 3 -> 2 the centres fall on 0.75
  // and 2.25, giving columns 0 and 2; for 4 -> 2 they fall on 1.0 and 3.0, giving 1 and 3.
  const Case cases[] = {
      {2, 4, {0, 0, 1, 1}},
      {3, 6, {0, 0, 1, 1, 2, 2}},
      {1, 3, {0, 0, 0}},
      {3, 2, {0, 2}},
      {5, 1, {2}},
      // Centres lying exactly on a source edge take the pixel after it.
      {4, 2, {1, 3}},
      {6, 3, {1, 3, 5}},
      {4, 4, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SourceColumns(c.from, c.to), c.columns) << c.from << " -> " << c.to;
  }
}

TEST(ResizeTest, RowsAndColumnsMapIndependently) {
  const Raster out = Resize(Coordinates(4, 6), 2, 3);
  ASSERT_EQ(out.Width(), 2);
  ASSERT_EQ(out.Height(), 3);
  EXPECT_EQ(out.Bits(), 24);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) {
      // Both sides are halved, so target x has its centre at (x + 0.5) * 2 = 2x + 1, and y
      // likewise.
      EXPECT_EQ(out.At(x, y), (Rgb{static_cast<std::uint8_t>(2 * x + 1),
                                   static_cast<std::uint8_t>(2 * y + 1), 7}));
    }
  }
}

TEST(ResizeTest, PanelEnlargementUsesEveryDotInOrder) {
  // 160 dots onto 203 pixels: no dot is lost, none is out of order, and the
  // edges land on the first and the last dot.
  const std::vector<int> columns = SourceColumns(160, 203);
  ASSERT_EQ(columns.size(), 203U);
  EXPECT_EQ(columns.front(), 0);
  EXPECT_EQ(columns.back(), 159);
  // Steps of 0 or 1 between the ends 0 and 159 leave no room for a skipped or swapped dot.
  for (std::size_t i = 1; i < columns.size(); ++i) {
    EXPECT_TRUE(columns[i] == columns[i - 1] || columns[i] == columns[i - 1] + 1) << i;
  }
}

TEST(ResizeTest, IndexedPictureKeepsDepthPaletteAndIndexes) {
  Raster source(3, 1, 2);
  // The indexes are neither sorted nor matched to their positions, so a result built from colours
  // or coordinates would not pass by chance.
  source.Palette() = {{10, 0, 0}, {0, 20, 0}, {0, 0, 30}, {40, 40, 40}};
  source.SetIndex(0, 0, 3);
  source.SetIndex(1, 0, 1);
  source.SetIndex(2, 0, 2);
  const Raster out = Resize(source, 6, 2);
  EXPECT_EQ(out.Bits(), 2);
  EXPECT_EQ(out.Palette(), source.Palette());
  const std::uint8_t expected[] = {3, 3, 1, 1, 2, 2};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(out.IndexAt(x, y), expected[x]) << x << "," << y;
  }
}

TEST(ResizeTest, RefusedSizesAndEmptySourceGiveEmptyPicture) {
  const Raster source = Coordinates(4, 4);
  EXPECT_TRUE(Resize(Raster(), 4, 4).Empty());
  EXPECT_TRUE(Resize(source, 0, 4).Empty());
  EXPECT_TRUE(Resize(source, 4, -1).Empty());
  EXPECT_TRUE(Resize(source, Raster::kMaxSide + 1, 1).Empty());
  // Neither side exceeds kMaxSide here, so the refusal has to come from the product of the two.
  EXPECT_TRUE(Resize(source, Raster::kMaxSide, Raster::kMaxSide).Empty())
      << "more pixels than any picture may hold";
}

TEST(ResizeTest, SameSizeGivesAnEqualPicture) {
  const Raster source = Coordinates(5, 3);
  EXPECT_EQ(Resize(source, 5, 3), source);
}

}  // namespace
}  // namespace dw
