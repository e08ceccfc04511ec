#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "edit/DotView.h"

namespace dw {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000U;

// A 4 x 3 frame with level (x + y) % 4 at each dot.
Raster Ramp() {
  Raster frame(4, 3, 2);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) frame.SetIndex(x, y, static_cast<std::uint8_t>((x + y) % 4));
  }
  return frame;
}

Raster Filled(int width, int height, std::uint8_t level) {
  Raster frame(width, height, 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) frame.SetIndex(x, y, level);
  }
  return frame;
}

DotViewColours Colours() {
  const std::vector<Rgb> palette = {{0, 0, 0}, {0, 30, 60}, {0, 60, 120}, {0, 90, 180}};
  return MakeDotViewColours(palette);
}

struct Picture {
  int width;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture Paint(const DotScene& scene, PixelRect region, std::uint32_t background = 0x12345678) {
  Picture picture{scene.frame->Width() * scene.zoom, {}};
  picture.pixels.assign(
      static_cast<std::size_t>(picture.width * scene.frame->Height() * scene.zoom), background);
  PaintDots(scene, region, picture.pixels, picture.width);
  return picture;
}

TEST(DotViewColours, AreThePanelsLevelsAndTheirDimmedShades) {
  const DotViewColours colours = Colours();
  EXPECT_EQ(colours.level[0], 0x000000U);
  EXPECT_EQ(colours.level[3], 0x005AB4U);
  // 45 %: the brightest onion dot stays darker than this frame's level 2.
  EXPECT_EQ(colours.onion[3], 0x002851U);
  EXPECT_LT(colours.onion[3] & 0xFF, colours.level[2] & 0xFF);
  // A palette short of entries leaves the missing levels black.
  const std::vector<Rgb> two = {{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(MakeDotViewColours(two).level[3], 0U);
}

TEST(FittingDotZoom, TakesTheLargestThatFitsWithinTheLimits) {
  struct Case {
    int viewWidth;
    int viewHeight;
    int zoom;
  };
  for (const Case c : {Case{416, 218, 2}, Case{1280, 432, 8}, Case{2000, 2000, 8},
                       Case{800, 300, 5}, Case{700, 200, 3}, Case{100, 50, 2}}) {
    SCOPED_TRACE(testing::Message() << c.viewWidth << " x " << c.viewHeight);
    EXPECT_EQ(FittingDotZoom(160, 54, c.viewWidth, c.viewHeight), c.zoom);
  }
}

TEST(PixelRectUnion, HoldsBothAndIgnoresAnEmptyOne) {
  EXPECT_EQ(Union({1, 2, 3, 4}, {10, 0, 1, 1}), (PixelRect{1, 0, 10, 6}));
  EXPECT_EQ(Union({}, {5, 5, 2, 2}), (PixelRect{5, 5, 2, 2}));
  EXPECT_EQ(Union({5, 5, 2, 2}, {9, 9, 0, 3}), (PixelRect{5, 5, 2, 2}));
}

// Each dot fills its cell in its level's colour; with the grid, the last
// row and column of a cell are grid.
TEST(PaintDots, FillsEachCellWithItsLevelAndDrawsTheGrid) {
  const Raster frame = Ramp();
  for (const bool grid : {false, true}) {
    for (const int zoom : {2, 4, 8}) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " grid " << grid);
      DotScene scene{Colours(), &frame, nullptr, nullptr, zoom, grid};
      const Picture picture = Paint(scene, {0, 0, 4, 3});
      for (int py = 0; py < 3 * zoom; ++py) {
        for (int px = 0; px < 4 * zoom; ++px) {
          const bool onGrid = grid && (px % zoom == zoom - 1 || py % zoom == zoom - 1);
          const std::uint32_t level =
              scene.colours.level[static_cast<std::size_t>((px / zoom + py / zoom) % 4)];
          ASSERT_EQ(picture.At(px, py), kOpaque | (onGrid ? scene.colours.grid : level))
              << px << "," << py;
        }
      }
    }
  }
}

TEST(PaintDots, DrawsOnlyTheRegionInsideTheFrame) {
  const Raster frame = Ramp();
  const DotScene scene{Colours(), &frame, nullptr, nullptr, 2, false};
  const std::uint32_t untouched = 0x12345678;
  struct Case {
    PixelRect region;
    PixelRect drawn;
  };
  for (const Case c :
       {Case{{1, 1, 2, 1}, {1, 1, 2, 1}}, Case{{-3, -3, 5, 5}, {0, 0, 2, 2}},
        Case{{3, 2, 10, 10}, {3, 2, 1, 1}}, Case{{4, 0, 2, 2}, {}}, Case{{0, 0, 0, 3}, {}}}) {
    SCOPED_TRACE(testing::Message() << c.region.left << "," << c.region.top << " " << c.region.width
                                    << "x" << c.region.height);
    const Picture picture = Paint(scene, c.region, untouched);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const bool inside = x >= c.drawn.left && x < c.drawn.left + c.drawn.width &&
                            y >= c.drawn.top && y < c.drawn.top + c.drawn.height;
        EXPECT_EQ(picture.At(x * 2 + 1, y * 2 + 1) == untouched, !inside) << x << "," << y;
      }
    }
  }
}

// The brighter dot of the frames either side shows as a smaller square in a
// level-0 cell only; a lit dot of the frame is never covered.
TEST(PaintDots, ShowsTheOnionSkinOnlyUnderDarkDots) {
  Raster frame = Filled(3, 1, 0);
  frame.SetIndex(1, 0, 2);
  const Raster before = Filled(3, 1, 1);
  Raster after = Filled(3, 1, 0);
  after.SetIndex(0, 0, 3);
  after.SetIndex(1, 0, 3);
  const DotScene scene{Colours(), &frame, &before, &after, 8, true};
  const Picture picture = Paint(scene, {0, 0, 3, 1});
  const DotViewColours& colours = scene.colours;
  // Cell 0: onion level max(1, 3) = 3 in the middle, the cell's own black
  // around it.
  EXPECT_EQ(picture.At(3, 3), kOpaque | colours.onion[3]);
  EXPECT_EQ(picture.At(0, 0), kOpaque | colours.level[0]);
  EXPECT_EQ(picture.At(6, 3), kOpaque | colours.level[0]);
  // Cell 1 is lit: its own colour all over.
  for (int p = 0; p < 7; ++p) EXPECT_EQ(picture.At(8 + p, 3), kOpaque | colours.level[2]);
  // Cell 2: only the frame before has a dot there.
  EXPECT_EQ(picture.At(16 + 3, 3), kOpaque | colours.onion[1]);
  EXPECT_EQ(picture.At(16 + 3, 0), kOpaque | colours.level[0]);
}

TEST(PaintDots, LeavesOutOnionFramesOfAnotherSizeAndAPictureTooSmall) {
  const Raster frame = Filled(3, 1, 0);
  const Raster wider = Filled(4, 1, 3);
  const DotScene scene{Colours(), &frame, &wider, nullptr, 4, false};
  const Picture picture = Paint(scene, {0, 0, 3, 1});
  for (int x = 0; x < 12; ++x) EXPECT_EQ(picture.At(x, 1), kOpaque) << x;

  std::vector<std::uint32_t> small(10, 7);
  PaintDots(scene, {0, 0, 3, 1}, small, 12);
  EXPECT_EQ(small, std::vector<std::uint32_t>(10, 7));
}

}  // namespace
}  // namespace dw
