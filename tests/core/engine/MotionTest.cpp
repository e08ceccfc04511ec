#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ReduceToDeviceLevels.h"
#include "core/engine/Motion.h"
#include "core/engine/Raster.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScenePicture.h"

namespace dw {
namespace {

// A 4 x 2 picture of indexes 0..7 row by row.
Raster Numbered() {
  Raster picture(4, 2, 8);
  for (int i = 0; i < 8; ++i) picture.SetIndex(i % 4, i / 4, static_cast<std::uint8_t>(i));
  return picture;
}

std::vector<int> Indexes(const Raster& picture) {
  std::vector<int> out;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) out.push_back(picture.IndexAt(x, y));
  }
  return out;
}

TEST(MovedReference, EachPixelTakesThePlaceItsPictureCameFrom) {
  constexpr int kOut = kCameFromOutside;
  struct Case {
    const char* name;
    Motion motion;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"still", {}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"one right", {1, 0, 1, 1}, {kOut, 0, 1, 2, kOut, 4, 5, 6}},
      // 1 1/3 left: pixel 0's centre came from 1.83, pixel 2's from 3.83.
      {"a third past one left", {-4.0 / 3, 0, 1, 1}, {1, 2, 3, kOut, 5, 6, 7, kOut}},
      {"one down", {0, 1, 1, 1}, {kOut, kOut, kOut, kOut, 0, 1, 2, 3}},
      // Twice the size about the left edge: centres 0.5..3.5 came from
      // 0.25..1.75.
      {"zoomed in", {0, 0, 2, 1}, {0, 0, 1, 1, 4, 4, 5, 5}},
      {"zoomed out", {0, 0, 0.5, 1}, {1, 3, kOut, kOut, 5, 7, kOut, kOut}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Indexes(MovedReference(Numbered(), c.motion)), c.expected) << c.name;
  }
  EXPECT_TRUE(MovedReference(Raster(), {1, 0, 1, 1}).Empty());
}

GreyPlane SceneValues(int left, int top) { return ValuesOf(test::ScenePicture(320, 240, left, top)); }

TEST(EstimateShift, FindsTheShiftOfAMovedPictureExactly) {
  struct Case {
    int dx;
    int dy;
  };
  const Case cases[] = {{0, 0}, {5, 0}, {-7, 3}, {0, -16}, {16, 16}, {-1, 1}};
  for (const Case& c : cases) {
    // The view moved by (-dx, -dy) over the scene shows it moved by (dx, dy).
    const std::optional<Shift> shift = EstimateShift(SceneValues(40, 40), SceneValues(40 - c.dx, 40 - c.dy));
    ASSERT_TRUE(shift.has_value()) << c.dx << "," << c.dy;
    EXPECT_EQ(*shift, (Shift{c.dx, c.dy}));
  }
}

// A shading moved along itself looks as it did: standing still is as good
// a match as any.
// A plane of a panel frame's size is read whole: read every fourth row and
// column, a shift of two dots would show other columns.
TEST(EstimateShift, FindsTheShiftOfAPanelFrameExactly) {
  const Shift shifts[] = {{-2, 0}, {3, 1}, {0, -5}};
  for (const Shift& s : shifts) {
    const std::optional<Shift> shift =
        EstimateShift(ValuesOf(test::ScenePicture(160, 54, 40, 40)),
                      ValuesOf(test::ScenePicture(160, 54, 40 - s.dx, 40 - s.dy)));
    ASSERT_TRUE(shift.has_value()) << s.dx << "," << s.dy;
    EXPECT_EQ(*shift, s);
  }
}

TEST(EstimateShift, AShadingThatMatchesInManyPlacesStandsStill) {
  const std::optional<Shift> shift =
      EstimateShift(ValuesOf(test::NoisyStill(320, 108, 0)), ValuesOf(test::NoisyStill(320, 108, 1)));
  ASSERT_TRUE(shift.has_value());
  EXPECT_EQ(*shift, Shift{});
}

TEST(EstimateShift, ABrighterFrameMovesAsTheDarkerOne) {
  GreyPlane after = SceneValues(37, 40);
  for (std::uint8_t& v : after.values) v = static_cast<std::uint8_t>(v * 3 / 4 + 40);
  const std::optional<Shift> shift = EstimateShift(SceneValues(40, 40), after);
  ASSERT_TRUE(shift.has_value());
  EXPECT_EQ(*shift, (Shift{3, 0}));
}

TEST(EstimateShift, RefusesWhereItIsUnsure) {
  const auto plane = [](const Raster& picture) { return ValuesOf(picture); };
  // Columns of a period of eight: shifts eight apart match as well.
  const Raster stripes = test::GreyPlane(320, 240, [](int x, int) {
    return static_cast<std::uint8_t>(x % 8 < 4 ? 40 : 200);
  });
  const Raster shiftedStripes = test::GreyPlane(320, 240, [](int x, int) {
    return static_cast<std::uint8_t>((x + 3) % 8 < 4 ? 40 : 200);
  });
  const Raster flat = test::PlainPicture(320, 240, {128, 128, 128});
  struct Case {
    const char* name;
    GreyPlane before;
    GreyPlane after;
  };
  const Case cases[] = {
      {"a cut", SceneValues(40, 40), plane(test::BusyPicture(320, 240))},
      {"a flat picture", plane(flat), plane(flat)},
      {"a pattern that repeats", plane(stripes), plane(shiftedStripes)},
      {"two sizes", SceneValues(40, 40), ValuesOf(test::ScenePicture(321, 240, 40, 40))},
      {"too small", ValuesOf(test::ScenePicture(15, 60)), ValuesOf(test::ScenePicture(15, 60))},
  };
  for (const Case& c : cases) EXPECT_FALSE(EstimateShift(c.before, c.after).has_value()) << c.name;
}

TEST(MotionOfShift, TakesTheShiftToTheFramesDots) {
  const Motion motion = MotionOfShift({-6, 4}, 720, 576, 160, 54);
  EXPECT_DOUBLE_EQ(motion.dx, -6.0 * 160 / 720);
  EXPECT_DOUBLE_EQ(motion.dy, 4.0 * 54 / 576);
  EXPECT_EQ(motion.scaleX, 1);
  EXPECT_EQ(motion.scaleY, 1);
}

// A scene that moved two dots left, reduced steadily against the frame
// before moved with it, keeps the dots it showed there; against the frame
// before as it lies it keeps few.
TEST(SteadyReduction, DotsFollowThePicture) {
  const Raster before = ReduceToDeviceLevels(test::ScenePicture(160, 54, 0, 0), Dither::Steady);
  const Raster moved = test::ScenePicture(160, 54, 2, 0);
  const auto differing = [&](const Raster& after) {
    int count = 0;
    for (int y = 0; y < 54; ++y) {
      for (int x = 0; x < 158; ++x) count += after.IndexAt(x, y) != before.IndexAt(x + 2, y) ? 1 : 0;
    }
    return count;
  };
  const int followed =
      differing(ReduceToDeviceLevels(moved, Dither::Steady, before, Motion{-2, 0, 1, 1}));
  const int lying = differing(ReduceToDeviceLevels(moved, Dither::Steady, before));
  EXPECT_LT(followed * 20, 158 * 54);
  EXPECT_LT(followed * 4, lying);
}

}  // namespace
}  // namespace dw
