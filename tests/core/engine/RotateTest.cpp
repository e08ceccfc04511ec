/*
 * Checks Rotate, whose angle counts hundredths of a degree clockwise, so 9000 is a quarter turn.
 * Its flag chooses between enlarging the result to hold the whole turned picture and keeping the
 * original size, and the last argument colours what the picture does not cover. Quarter turns are
 * compared pixel by pixel, and free angles are then tied to them by turning one hundredth of a
 * degree to either side. The rest covers result size, fill, colours, indexed input and empty
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

#include "core/engine/ColorRes.h"
#include "core/engine/Rotate.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

constexpr Rgb kFill{1, 2, 3};

// A non-square picture whose every pixel has its own colour, none the fill.
Raster Distinct(int width, int height) {
  // Red and green start at 10 and blue is 99, so kFill cannot occur. The colours stay distinct
  // while both sides are at most 246, beyond which the casts wrap.
  return test::RgbPicture(width, height, [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(10 + y), 99};
  });
}

std::set<std::tuple<int, int, int>> Colours(const Raster& picture) {
  // Tuples bring the ordering that std::set needs.
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb c = picture.At(x, y);
      colours.emplace(c.r, c.g, c.b);
    }
  }
  return colours;
}

int Differences(const Raster& a, const Raster& b) {
  int count = 0;
  // The loops follow the size of a, so b must be at least as large; the caller asserts equal sizes
  // first.
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) count += a.At(x, y) == b.At(x, y) ? 0 : 1;
  }
  return count;
}

TEST(Rotate, FourQuarterTurnsGiveBackTheOriginal) {
  // Unequal sides make each turn swap width and height, so a mix-up of the two would show.
  const Raster picture = test::BusyPicture(37, 14);
  for (int quarter : {9000, -9000, 27000}) {
    Raster turned = picture;
    for (int i = 0; i < 4; ++i) turned = Rotate(turned, quarter, true, kFill);
    EXPECT_EQ(turned, picture) << quarter;
  }
}

TEST(Rotate, QuarterTurnIsClockwise) {
  const Raster picture = Distinct(5, 3);
  const Raster turned = Rotate(picture, 9000, true, kFill);
  ASSERT_EQ(turned.Width(), 3);
  ASSERT_EQ(turned.Height(), 5);
  // A source pixel (x, y) lands at (height - 1 - y, x): (4, 0) of this 5 x 3 picture goes to (2,
  // 4).
  EXPECT_EQ(turned.At(2, 0), picture.At(0, 0));  // top left goes to top right
  EXPECT_EQ(turned.At(2, 4), picture.At(4, 0));  // top right to bottom right
  EXPECT_EQ(turned.At(0, 4), picture.At(4, 2));  // bottom right to bottom left
  EXPECT_EQ(turned.At(0, 0), picture.At(0, 2));  // bottom left to top left
  EXPECT_EQ(turned.At(1, 1), picture.At(1, 1));
}

TEST(Rotate, HalfAndThreeQuarterTurnsAreRepeatedQuarterTurns) {
  const Raster picture = test::BusyPicture(9, 4);
  const Raster once = Rotate(picture, 9000, true, kFill);
  const Raster twice = Rotate(once, 9000, true, kFill);
  EXPECT_EQ(Rotate(picture, 18000, true, kFill), twice);
  EXPECT_EQ(Rotate(picture, 27000, true, kFill), Rotate(twice, 9000, true, kFill));
}

TEST(Rotate, AnglesAreTakenModuloAWholeTurn) {
  const Raster picture = test::BusyPicture(11, 6);
  EXPECT_EQ(Rotate(picture, -9000, true, kFill), Rotate(picture, 27000, true, kFill));
  EXPECT_EQ(Rotate(picture, 45000, true, kFill), Rotate(picture, 9000, true, kFill));
  // -33000 + 36000 = 3000, so the reduction must hold for free angles as well, and with the size
  // kept.
  EXPECT_EQ(Rotate(picture, -33000, false, kFill), Rotate(picture, 3000, false, kFill));
  EXPECT_EQ(Rotate(picture, 36000 * 3 + 4500, true, kFill), Rotate(picture, 4500, true, kFill));
}

TEST(Rotate, WholeTurnsReturnThePictureUnchanged) {
  // Other turns give 24 bits even for indexed input; a whole turn must hand back the indexed
  // picture itself.
  Raster indexed(6, 4, 4);
  indexed.SetIndex(2, 1, 9);
  for (int angle : {0, 36000, -72000}) {
    EXPECT_EQ(Rotate(indexed, angle, true, kFill), indexed) << angle;
    EXPECT_EQ(Rotate(indexed, angle, false, kFill), indexed) << angle;
  }
}

TEST(Rotate, EnlargedSizeHoldsTheTurnedPicture) {
  struct Case {
    int width;
    int height;
    int angle;
    double expectedWidth;
    double expectedHeight;
  };
  // The bounding box is w * |cos| + h * |sin| wide and w * |sin| + h * |cos| high. For 200 x 40 at
  // 30 degrees that is about 193.2 x 134.6, and the tolerance of 1 allows for rounding to whole
  // pixels.
  const double s = std::sqrt(0.5);
  const double c30 = std::cos(std::numbers::pi / 6);
  for (const Case& k :
       {Case{40, 20, 4500, 60 * s, 60 * s}, Case{200, 40, 3000, 200 * c30 + 20, 100 + 40 * c30},
        Case{200, 40, -3000, 200 * c30 + 20, 100 + 40 * c30},
        Case{30, 30, 13500, 60 * s, 60 * s}}) {
    const Raster turned = Rotate(Distinct(k.width, k.height), k.angle, true, kFill);
    EXPECT_NEAR(turned.Width(), k.expectedWidth, 1.0) << k.angle;
    EXPECT_NEAR(turned.Height(), k.expectedHeight, 1.0) << k.angle;
  }
}

TEST(Rotate, UncoveredPixelsTakeTheFill) {
  // The corners stay uncovered even when the size is kept. A corner pixel's centre lies 19.5 and
  // 9.5 from the middle; turned by 45 degrees, one coordinate becomes 29 * sqrt(0.5), about 20.5,
  // which is beyond even the longer half side of 20.
  const Raster picture = Distinct(40, 20);
  for (bool enlarge : {true, false}) {
    const Raster turned = Rotate(picture, 4500, enlarge, kFill);
    const int right = turned.Width() - 1;
    const int bottom = turned.Height() - 1;
    EXPECT_EQ(turned.At(0, 0), kFill) << enlarge;
    EXPECT_EQ(turned.At(right, 0), kFill) << enlarge;
    EXPECT_EQ(turned.At(0, bottom), kFill) << enlarge;
    EXPECT_EQ(turned.At(right, bottom), kFill) << enlarge;
    EXPECT_NE(turned.At(right / 2, bottom / 2), kFill) << enlarge;
  }
}

TEST(Rotate, OnlySourceColoursAndTheFillAppear) {
  const Raster picture = Distinct(23, 9);
  // Blending neighbours would create colours outside this set, so the test holds Rotate to copying
  // single source pixels.
  auto allowed = Colours(picture);
  allowed.emplace(kFill.r, kFill.g, kFill.b);
  for (int angle : {1, 1234, 4500, 8999, 17000, 30000}) {
    for (bool enlarge : {true, false}) {
      for (const auto& colour : Colours(Rotate(picture, angle, enlarge, kFill))) {
        ASSERT_TRUE(allowed.count(colour)) << angle << (enlarge ? " enlarged" : "");
      }
    }
  }
}

TEST(Rotate, FreeTurnsAgreeWithTheQuarterTurnsNearThem) {
  // Centring and direction of the free turn match the exact quarter turns,
  // also when the size is kept and the quarter turn is cut to it. (With an
  // odd difference of width and height a quarter turn samples exactly on
  // pixel edges, so only an even one shows the placement.)
  const Raster square = test::BusyPicture(30, 30);
  const Raster wide = test::BusyPicture(32, 18);
  const Raster odd = test::BusyPicture(31, 18);
  for (const auto& [picture, angle] :
       {std::pair{square, 9000}, std::pair{square, 27000}, std::pair{wide, 9000},
        std::pair{wide, 27000}, std::pair{odd, 18000}}) {
    const Raster exact = Rotate(picture, angle, false, kFill);
    for (int near : {angle - 1, angle + 1}) {
      const Raster turned = Rotate(picture, near, false, kFill);
      ASSERT_EQ(turned.Width(), exact.Width());
      ASSERT_EQ(turned.Height(), exact.Height());
      // A few pixels near sampling boundaries may differ, up to a twentieth: fewer than 45 of the
      // 900 in the square picture.
      EXPECT_LT(Differences(turned, exact), picture.Width() * picture.Height() / 20) << near;
    }
  }
}

TEST(Rotate, QuarterTurnKeepingTheSizeIsCentredAndCut) {
  const Raster picture = Distinct(6, 4);
  const Raster turned = Rotate(picture, 9000, false, kFill);
  ASSERT_EQ(turned.Width(), 6);
  ASSERT_EQ(turned.Height(), 4);
  // The 4 x 6 turned picture starts at column 1 and row -1.
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(turned.At(0, y), kFill);
    EXPECT_EQ(turned.At(5, y), kFill);
    // Column x and row y show the turned picture's pixel (x - 1, y + 1). Undoing the quarter turn
    // gives source column y + 1 and source row 3 - (x - 1) = 4 - x.
    for (int x = 1; x < 5; ++x)
      EXPECT_EQ(turned.At(x, y), picture.At(y + 1, 4 - x)) << x << ", " << y;
  }
}

TEST(Rotate, IndexedPicturesAreTurnedInColour) {
  Raster picture(5, 2, 2);
  picture.Palette()[3] = {250, 0, 0};
  // The marked top left pixel of the 5 x 2 picture must end top right in the 2 x 5 result, at
  // column 1.
  picture.SetIndex(0, 0, 3);
  const Raster turned = Rotate(picture, 9000, true, kFill);
  ASSERT_EQ(turned.Bits(), 24);
  EXPECT_EQ(turned, Rotate(ToRgb24(picture), 9000, true, kFill));
  EXPECT_EQ(turned.At(1, 0), (Rgb{250, 0, 0}));
}

TEST(Rotate, EmptyStaysEmpty) { EXPECT_TRUE(Rotate(Raster(), 4500, true, kFill).Empty()); }

}  // namespace
}  // namespace dw
