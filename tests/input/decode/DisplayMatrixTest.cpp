#include <gtest/gtest.h>

#include "input/decode/DisplayMatrix.h"

extern "C" {
#include <libavutil/display.h>
}

namespace dw {
namespace {

// What the frame comparisons with the ffmpeg command leave open: angles off
// a quarter turn, as written by hand or rounded, and matrices that scale.
TEST(DisplayMatrixTurn, TakesQuarterTurnsOnlyWithinADegree) {
  struct Case {
    double degrees;
    int scale;
    PictureTurn turn;
  };
  const PictureTurn none{};
  // av_display_rotation_set's 90 degrees, as the ffmpeg command shows them.
  const PictureTurn clockwise{true, true, false};
  const Case cases[] = {
      {0, 1, none},       {90, 1, clockwise}, {89.6, 1, clockwise}, {90.4, 1, clockwise},
      {90, 2, clockwise}, {45, 1, none},      {80, 1, none},
  };
  for (const Case& c : cases) {
    std::int32_t matrix[9];
    av_display_rotation_set(matrix, c.degrees);
    for (int i : {0, 1, 3, 4}) matrix[i] *= c.scale;
    EXPECT_EQ(DisplayMatrixTurn(matrix), c.turn) << c.degrees << " x" << c.scale;
  }
  EXPECT_EQ(DisplayMatrixTurn(nullptr), none);
  const std::int32_t zero[9] = {};
  EXPECT_EQ(DisplayMatrixTurn(zero), none);
}

}  // namespace
}  // namespace dw
