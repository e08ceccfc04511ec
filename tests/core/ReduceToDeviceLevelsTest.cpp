#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "core/DitherMethods.h"
#include "core/ReduceToDeviceLevels.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

constexpr int kBurkes = 0;
constexpr int kJjn = 1;
constexpr int kNone = 2;
constexpr int kOrdered = 3;
constexpr int kSteady = 4;
constexpr int kFloydSteinberg = 5;
constexpr int kSierra = 6;
// The kernel steady dithering diffuses with.
constexpr Dither kSteadyKernel = Dither::Sierra;

const std::vector<Rgb> kDeviceGreys{{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};

TEST(ReduceToDeviceLevels, ResultIsATwoBitPictureWithTheDeviceGreys) {
  for (int item : {kBurkes, kJjn, kNone, kOrdered, kSteady, kFloydSteinberg, kSierra}) {
    const Raster reduced =
        ReduceToDeviceLevels(test::NoisyGradient(160, 54, 40), DitherForItem(item));
    EXPECT_EQ(reduced.Bits(), 2) << item;
    EXPECT_EQ(reduced.Width(), 160) << item;
    EXPECT_EQ(reduced.Height(), 54) << item;
    EXPECT_EQ(reduced.Palette(), kDeviceGreys) << item;
  }
}

TEST(ReduceToDeviceLevels, WithoutDitheringEachValueTakesItsNearestLevel) {
  struct Case {
    Rgb colour;
    int level;
  };
  const Case cases[] = {
      // Grey values on both sides of every midpoint between the levels.
      {{0, 0, 0}, 0},
      {{42, 42, 42}, 0},
      {{43, 43, 43}, 1},
      {{85, 85, 85}, 1},
      {{127, 127, 127}, 1},
      {{128, 128, 128}, 2},
      {{212, 212, 212}, 2},
      {{213, 213, 213}, 3},
      {{255, 255, 255}, 3},
      // The value is the largest channel, not a weighted brightness.
      {{255, 0, 0}, 3},
      {{0, 0, 255}, 3},
      {{10, 200, 30}, 2},
      {{0, 0, 100}, 1},
      {{40, 30, 20}, 0},
  };
  for (const Case& c : cases) {
    const Raster reduced =
        ReduceToDeviceLevels(test::PlainPicture(8, 4, c.colour), DitherForItem(kNone));
    ASSERT_EQ(reduced.Bits(), 2);
    std::set<int> levels;
    for (int y = 0; y < reduced.Height(); ++y) {
      for (int x = 0; x < reduced.Width(); ++x) levels.insert(reduced.IndexAt(x, y));
    }
    EXPECT_EQ(levels, std::set<int>{c.level})
        << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b};
  }
}

TEST(ReduceToDeviceLevels, DitheringMixesTheNeighbouringLevelsToTheMeanValue) {
  // A value of 128 lies between levels 1 (85) and 2 (170); dithering mixes
  // the two so that the mean stays near 128, while no dithering gives 170.
  const Raster grey = test::PlainPicture(64, 64, {128, 40, 90});
  for (int item : {kBurkes, kJjn, kOrdered}) {
    const Raster reduced = ReduceToDeviceLevels(grey, DitherForItem(item));
    ASSERT_EQ(reduced.Bits(), 2);
    std::set<int> levels;
    double sum = 0;
    for (int y = 0; y < reduced.Height(); ++y) {
      for (int x = 0; x < reduced.Width(); ++x) {
        levels.insert(reduced.IndexAt(x, y));
        sum += reduced.At(x, y).r;
      }
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2})) << item;
    EXPECT_NEAR(sum / (64 * 64), 128.0, 6.0) << item;
  }
}

TEST(ReduceToDeviceLevels, IndexedPictureIsReadThroughItsPalette) {
  Raster indexed(4, 2, 1);
  indexed.Palette() = {{0, 0, 0}, {0, 250, 0}};
  for (int x = 0; x < 4; ++x) indexed.SetIndex(x, 1, 1);
  const Raster reduced = ReduceToDeviceLevels(indexed, DitherForItem(kNone));
  ASSERT_EQ(reduced.Bits(), 2);
  EXPECT_EQ(reduced.IndexAt(2, 0), 0);
  EXPECT_EQ(reduced.IndexAt(2, 1), 3);
}

// The frame before is a device frame as the lists hold it, tinted with the
// background colour: its dots count, not its colours.
TEST(ReduceToDeviceLevels, SteadyDitheringKeepsTheDotsOfTheFrameBefore) {
  const Raster before = test::NoisyStill(160, 54, 0);
  const Raster now = test::NoisyStill(160, 54, 1);
  const Raster first = ReduceToDeviceLevels(before, Dither::Steady);
  EXPECT_EQ(first, ReduceToDeviceLevels(before, kSteadyKernel));
  const Raster steady = ReduceToDeviceLevels(now, Dither::Steady, first);
  EXPECT_NE(steady, ReduceToDeviceLevels(now, kSteadyKernel));
  Raster tinted = first;
  tinted.Palette() = {{0, 0, 0}, {40, 10, 0}, {80, 20, 0}, {120, 30, 0}};
  EXPECT_EQ(ReduceToDeviceLevels(now, Dither::Steady, tinted), steady);
  // The other methods take no reference.
  EXPECT_EQ(ReduceToDeviceLevels(now, kSteadyKernel, first),
            ReduceToDeviceLevels(now, kSteadyKernel));
}

TEST(ReduceToDeviceLevels, EmptyPictureStaysEmpty) {
  EXPECT_TRUE(ReduceToDeviceLevels(Raster{}, DitherForItem(kBurkes)).Empty());
}

}  // namespace
}  // namespace dw
