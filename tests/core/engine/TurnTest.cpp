#include <gtest/gtest.h>

#include "core/engine/Rotate.h"
#include "core/engine/Turn.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// Wider than a strip of the quarter turn, so strips and their last, narrower
// one are all crossed; every pixel its own colour.
Raster Distinct(int width, int height) {
  return test::RgbPicture(width, height, [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 99};
  });
}

// The quarter and half turns are the exact ones of Rotate, clockwise.
TEST(Turned, QuarterAndHalfTurnsAreRotatesTurns) {
  const Raster picture = Distinct(37, 21);
  struct Case {
    PictureTurn turn;
    int hundredths;
  };
  for (const Case& c : {Case{{true, true, false}, 9000}, Case{{false, true, true}, 18000},
                        Case{{true, false, true}, 27000}}) {
    EXPECT_EQ(Turned(picture, c.turn), Rotate(picture, c.hundredths, true, Rgb{})) << c.hundredths;
  }
}

// Each turn takes the pixel its definition names: the axes swapped, then
// mirrored left to right, then top to bottom.
TEST(Turned, EveryTurnMovesEachPixelWhereItsDefinitionSays) {
  const Raster picture = Distinct(37, 21);
  for (int bits = 0; bits < 8; ++bits) {
    const PictureTurn turn{(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
    const Raster out = Turned(picture, turn);
    ASSERT_EQ(out.Width(), turn.transpose ? 21 : 37) << bits;
    ASSERT_EQ(out.Height(), turn.transpose ? 37 : 21) << bits;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        int tx = turn.transpose ? y : x;
        int ty = turn.transpose ? x : y;
        if (turn.mirror) tx = out.Width() - 1 - tx;
        if (turn.flip) ty = out.Height() - 1 - ty;
        ASSERT_EQ(out.At(tx, ty), picture.At(x, y)) << bits << " at " << x << "," << y;
      }
    }
  }
}

TEST(Turned, IndexedPicturesKeepTheirPalette) {
  Raster picture(3, 2, 8);
  picture.Palette()[5] = {200, 100, 50};
  picture.SetIndex(2, 0, 5);
  const Raster out = Turned(picture, {true, false, false});
  EXPECT_EQ(out.Bits(), 8);
  EXPECT_EQ(out.Palette(), picture.Palette());
  EXPECT_EQ(out.IndexAt(0, 2), 5);
  EXPECT_EQ(out.At(0, 2), (Rgb{200, 100, 50}));
}

}  // namespace
}  // namespace dw
