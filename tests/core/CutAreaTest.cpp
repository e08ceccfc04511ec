/*
 * Checks which zoom applies to an area, and how that area is cut out of a picture and scaled to a
 * frame. An area's coordinates are measured on the zoomed picture, so they are divided by the zoom
 * before the source is read. Several tests use a picture whose pixels hold their own position, so
 * that comparing one dot tells which source pixel it came from. The last test compares whole cuts
 * with the separate copy and resize steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/CropArea.h"
#include "core/CutArea.h"
#include "core/engine/Combine.h"
#include "core/engine/Geometry.h"
#include "core/engine/Resize.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// The coordinates are those at the given zoom, and Right and Bottom are exclusive: 20 to 340 at
// 200 % is 160 source pixels wide.
CropArea AreaAt(int zoom, int left, int top, int right, int bottom) {
  CropArea area;
  area.zoom = zoom;
  area.Left = left;
  area.Top = top;
  area.Right = right;
  area.Bottom = bottom;
  return area;
}

// Every pixel tells where it lies: red = x, green = y, blue = 7.
Raster CoordinatePicture(int width, int height) {
  Raster picture(width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Positions must stay below 256, or the cast wraps and two columns look alike.
      picture.Set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7});
    }
  }
  return picture;
}

TEST(CutAreaZoom, ChoosesBetweenInterpolatedOwnAndScaleListZoom) {
  struct Case {
    const char* name;
    int startZoom;
    int endZoom;
    int ownZoom;
    int n;
    int t;
    bool interpolate;
    int expected;
  };
  // Interpolation gives start + (end - start) * n / t and multiplies before it divides: the second
  // of three steps is 300 - 400 / 3 = 300 - 133 = 167, where dividing first would give 300 - 2 *
  // 66 = 168.
  const Case cases[] = {
      {"falling zooms truncate toward zero: 300 + (-200) / 3", 300, 100, 150, 1, 3, true, 234},
      {"rising zooms: 100 + 200 / 3", 100, 300, 150, 1, 3, true, 166},
      {"second of three steps", 300, 100, 150, 2, 3, true, 167},
      {"last step reaches the end zoom", 300, 100, 150, 3, 3, true, 100},
      {"no step: the area's own zoom", 300, 100, 150, 0, 3, true, 150},
      {"no step count: the area's own zoom", 300, 100, 150, 1, 0, true, 150},
      {"not interpolating: the scale list's zoom", 300, 100, 150, 1, 3, false, 75},
  };
  for (const Case& c : cases) {
    CropArea start;
    start.zoom = c.startZoom;
    CropArea end;
    end.zoom = c.endZoom;
    CropArea own;
    own.zoom = c.ownZoom;
    EXPECT_EQ(CutAreaZoom(own, start, end, c.n, c.t, c.interpolate, 75), c.expected) << c.name;
  }
}

TEST(CutArea, ZoomTwoHundredHalvesTheCoordinates) {
  const Raster source = CoordinatePicture(200, 100);
  // (20, 10)-(340, 118) at 200 % is (10, 5)-(170, 59): a 160 x 54 region.
  const Raster cut = CutArea(AreaAt(200, 20, 10, 340, 118), 200, source, 160, 54);
  ASSERT_EQ(cut.Width(), 160);
  ASSERT_EQ(cut.Height(), 54);
  ASSERT_EQ(cut.Bits(), 24);
  for (int y = 0; y < 54; ++y) {
    for (int x = 0; x < 160; ++x) {
      // The region already has the frame's size, so each dot must be the source pixel moved by the
      // corner (10, 5).
      ASSERT_EQ(cut.At(x, y), source.At(x + 10, y + 5)) << x << "," << y;
    }
  }
}

TEST(CutArea, ZoomFiftyDoublesTheCoordinates) {
  const Raster source = CoordinatePicture(200, 100);
  // (3, 4)-(83, 31) at 50 % is (6, 8)-(166, 62), again 160 x 54, so the last dot shows source
  // pixel (165, 61).
  const Raster cut = CutArea(AreaAt(50, 3, 4, 83, 31), 50, source, 160, 54);
  ASSERT_EQ(cut.Width(), 160);
  ASSERT_EQ(cut.Height(), 54);
  EXPECT_EQ(cut.At(0, 0), source.At(6, 8));
  EXPECT_EQ(cut.At(159, 53), source.At(165, 61));
}

TEST(CutArea, ScalesTheRegionToTheFrameSize) {
  Raster source(400, 200, 24);
  source.Fill({200, 0, 0});
  // Only the region (100, 50)-(300, 150) is green.
  for (int y = 50; y < 150; ++y) {
    for (int x = 100; x < 300; ++x) source.Set(x, y, {0, 200, 0});
  }
  const Raster cut = CutArea(AreaAt(100, 100, 50, 300, 150), 100, source, 160, 54);
  ASSERT_EQ(cut.Width(), 160);
  ASSERT_EQ(cut.Height(), 54);
  for (int y = 0; y < 54; ++y) {
    // A region of 200 x 100 shrinks by a different ratio on each side. Any red in a dot would mean
    // that a pixel from outside the region got in.
    for (int x = 0; x < 160; ++x) ASSERT_EQ(cut.At(x, y), (Rgb{0, 200, 0})) << x << "," << y;
  }
}

TEST(CutArea, IndexedSourceGivesAColourPicture) {
  Raster source(50, 20, 2);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 50; ++x) source.SetIndex(x, y, 2);
  }
  const Raster cut = CutArea(AreaAt(100, 0, 0, 16, 5), 100, source, 16, 5);
  ASSERT_EQ(cut.Bits(), 24);
  ASSERT_EQ(cut.Width(), 16);
  // No palette was set, so index 2 shows as the default grey of 170.
  EXPECT_EQ(cut.At(15, 4), (Rgb{170, 170, 170}));
}

TEST(CutArea, AreaBeyondThePictureIsBlackThere) {
  const Raster source = CoordinatePicture(20, 10);
  // (10, 0)-(30, 10): the right half lies beyond the picture.
  const Raster cut = CutArea(AreaAt(100, 10, 0, 30, 10), 100, source, 20, 10);
  ASSERT_EQ(cut.Width(), 20);
  EXPECT_EQ(cut.At(0, 0), source.At(10, 0));
  EXPECT_EQ(cut.At(9, 9), source.At(19, 9));
  EXPECT_EQ(cut.At(10, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(cut.At(19, 9), (Rgb{0, 0, 0}));
}

TEST(CutArea, NothingToCutGivesAnEmptyPicture) {
  const Raster source = CoordinatePicture(20, 10);
  // No width, then no height, then a right edge that lies before the left one.
  EXPECT_TRUE(CutArea(AreaAt(100, 5, 5, 5, 9), 100, source, 160, 54).Empty());
  EXPECT_TRUE(CutArea(AreaAt(100, 5, 5, 9, 5), 100, source, 160, 54).Empty());
  EXPECT_TRUE(CutArea(AreaAt(100, 9, 5, 5, 9), 100, source, 160, 54).Empty());
  // Less than one source pixel wide once the zoom is taken out.
  EXPECT_TRUE(CutArea(AreaAt(400, 0, 0, 3, 8), 400, source, 160, 54).Empty());
  // The zoom is a divisor, so 0 must give an empty picture rather than a region without bounds.
  EXPECT_TRUE(CutArea(AreaAt(0, 0, 0, 10, 10), 0, source, 160, 54).Empty());
  EXPECT_TRUE(CutArea(AreaAt(100, 0, 0, 10, 10), 100, Raster{}, 160, 54).Empty());
}

// The cut is taken straight from the source, and must give what copying the
// region into a black picture and resizing that copy gives.
TEST(CutArea, IsTheRegionCopiedThenResized) {
  struct Case {
    const char* name;
    CropArea area;
    int width;
    int height;
  };
  // The areas reach past each edge in turn. Zoom 25 does so as well: (1, 2)-(74, 48) becomes (4,
  // 8)-(296, 192), while the picture has only 113 rows.
  const Case cases[] = {
      {"shrinking at 100 %", AreaAt(100, 7, 3, 260, 95), 160, 54},
      {"enlarging at 100 %", AreaAt(100, 40, 20, 90, 37), 160, 54},
      {"zoom 25 over most of the picture", AreaAt(25, 1, 2, 74, 48), 160, 54},
      {"zoom 300 with fractions", AreaAt(300, 11, 7, 500, 230), 160, 54},
      {"past the right and bottom edges", AreaAt(100, 250, 80, 420, 190), 160, 54},
      {"before the left and top edges", AreaAt(100, -30, -12, 100, 40), 160, 54},
      {"wider than the picture", AreaAt(100, -20, 10, 330, 60), 97, 13},
      {"one target dot", AreaAt(100, 5, 5, 50, 40), 1, 1},
  };
  const Raster colour = test::BusyPicture(301, 113, 0, 255, 5);
  Raster indexed(301, 113, 2);
  for (int y = 0; y < indexed.Height(); ++y) {
    for (int x = 0; x < indexed.Width(); ++x) {
      // The index moves on by 7 % 4 = 3 from one column to the next, so neighbours always differ
      // and a read that is one pixel off shows up.
      indexed.SetIndex(x, y, static_cast<std::uint8_t>((x * 7 + y) % 4));
    }
  }
  for (const Raster* source : std::array<const Raster*, 2>{&colour, &indexed}) {
    for (const Case& c : cases) {
      const float scale = static_cast<float>(c.area.zoom) * 0.01F;
      const float left = static_cast<float>(c.area.Left) / scale;
      const float top = static_cast<float>(c.area.Top) / scale;
      // The size is taken from the fractional corners and only then made whole. Truncating the
      // corners first can change it: 2.5 to 5.25 is 2.75 wide, which truncates to 2, while 2 to 5
      // is 3.
      const Raster blank(ToPixels(static_cast<float>(c.area.Right) / scale - left),
                         ToPixels(static_cast<float>(c.area.Bottom) / scale - top), 24);
      const Raster copied = Combine(blank, {0, 0, blank.Width(), blank.Height()}, *source,
                                    ToPixels(left), ToPixels(top), CombineOp::Copy);
      // The pictures must match exactly, so a change to the rounding in either path fails here.
      EXPECT_EQ(CutArea(c.area, c.area.zoom, *source, c.width, c.height),
                Resize(copied, c.width, c.height))
          << c.name << (source->Indexed() ? ", indexed source" : "");
    }
  }
}

}  // namespace
}  // namespace dw
