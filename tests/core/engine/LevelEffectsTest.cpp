/*
 * Checks the picture effects, those that take a level from -1000 to 1000 and those that do not.
 * Two tables drive the shared tests: one pairs each level effect with a measure that must rise
 * with the level, the other fixes a level for each effect so that all can be called alike. Sharpen
 * is also compared byte for byte with a slow reference written here. The rest checks how grey
 * planes, other indexed pictures and empty ones are handled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/engine/ColorRes.h"
#include "core/engine/Effects.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

using test::BusyPicture;

using LevelEffect = Raster (*)(const Raster&, int);

// What each level effect raises for positive levels and lowers for negative
// ones.
struct LevelCase {
  std::string name;
  LevelEffect effect;
  double (*measure)(const Raster&);
};

double Brightness(const Raster& p) { return test::Mean(p); }
double Spread(const Raster& p) { return test::StandardDeviation(p); }
double Detail(const Raster& p) { return static_cast<double>(test::NeighbourEnergy(p)); }

const std::vector<LevelCase>& LevelCases() {
  static const std::vector<LevelCase> cases = {
      {"Intensity", Intensity, Brightness},
      {"Contrast", Contrast, Spread},
      {"Sharpen", Sharpen, Detail},
  };
  return cases;
}

// The index formula uses all four palette entries, and a row of nine 2-bit pixels does not end on
// a byte boundary.
Raster ColourfulTwoBitPicture() {
  Raster picture(9, 5, 2);
  picture.Palette() = {{200, 10, 30}, {0, 120, 250}, {90, 90, 90}, {255, 255, 0}};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 9; ++x) picture.SetIndex(x, y, static_cast<std::uint8_t>((x + 2 * y) % 4));
  }
  return picture;
}

TEST(LevelEffects, LevelZeroReturnsThePictureBitForBit) {
  // One picture of each form: at level 0 even the 2-bit one must come back as it was, not widened
  // to 24 bits.
  const std::vector<Raster> pictures = {
      BusyPicture(37, 23), ColourfulTwoBitPicture(),
      test::GreyPlane(11, 7, [](int x, int y) { return static_cast<std::uint8_t>(x * 23 ^ y); })};
  for (const LevelCase& c : LevelCases()) {
    for (const Raster& picture : pictures) {
      EXPECT_EQ(c.effect(picture, 0), picture) << c.name << " on " << picture.Bits() << " bits";
    }
  }
}

TEST(LevelEffects, SignOfTheLevelDecidesTheDirection) {
  // Channels within 40..215 leave room both ways.
  const Raster picture = BusyPicture(160, 54, 40, 215);
  const std::vector<int> levels = {-1000, -600, -200, 0, 200, 600, 1000};
  for (const LevelCase& c : LevelCases()) {
    // Starts below zero so that the first level passes even if its measure is 0.
    double previous = -1;
    for (int level : levels) {
      const double value = c.measure(c.effect(picture, level));
      EXPECT_GT(value, previous) << c.name << " at " << level;
      previous = value;
    }
  }
}

TEST(LevelEffects, StrongestLevelsKeepThePictureRecognisable) {
  const Raster picture = BusyPicture(160, 54, 40, 215);
  const double spread = test::StandardDeviation(picture);
  for (const LevelCase& c : LevelCases()) {
    for (int level : {-1000, 1000}) {
      const Raster result = c.effect(picture, level);
      const double mean = test::Mean(result);
      // Bounds against a washed-out result: an eighth of the spread must survive, and the mean
      // must not end near black or white.
      EXPECT_GT(test::StandardDeviation(result), spread / 8) << c.name << " at " << level;
      EXPECT_GT(mean, 20) << c.name << " at " << level;
      EXPECT_LT(mean, 235) << c.name << " at " << level;
    }
  }
}

TEST(LevelEffects, LevelsBeyondTheRangeAreClamped) {
  const Raster picture = BusyPicture(31, 17);
  for (const LevelCase& c : LevelCases()) {
    const Raster top = c.effect(picture, 1000);
    const Raster bottom = c.effect(picture, -1000);
    // Without this, an effect that ignored its level would pass the comparisons that follow.
    EXPECT_NE(top, bottom) << c.name;
    EXPECT_EQ(c.effect(picture, 1001), top) << c.name;
    // Clamping has to come before any int arithmetic on the level: doubling INT_MAX, or negating
    // INT_MIN below, would overflow.
    EXPECT_EQ(c.effect(picture, INT_MAX), top) << c.name;
    EXPECT_EQ(c.effect(picture, -1001), bottom) << c.name;
    EXPECT_EQ(c.effect(picture, INT_MIN), bottom) << c.name;
  }
}

TEST(LevelEffects, ContrastTurnsAroundMidGrey) {
  // Values mirrored around 127.5 stay mirrored at any level.
  const Raster picture =
      test::GreyPlane(256, 1, [](int x, int) { return static_cast<std::uint8_t>(x); });
  for (int level : {-1000, -300, 300, 1000}) {
    const Raster result = Contrast(picture, level);
    // Columns v and 255 - v form 128 pairs that cover the whole plane. The match is exact, so
    // rounding must be symmetric around the middle as well.
    for (int v = 0; v < 128; ++v) {
      EXPECT_EQ(result.IndexAt(v, 0), 255 - result.IndexAt(255 - v, 0)) << level << ", " << v;
    }
  }
}

// v + a * (v - mean of the clamped 3 x 3 neighbourhood), one value at a time.
Raster ReferenceSharpen(const Raster& picture, int level) {
  // The factor a in thousandths, twice as steep upwards: level 1000 gives a = 2, level -1000 gives
  // a = -1, which replaces v by the mean. With v = 100 and nine values summing to 810, level 500
  // adds 1000 * 90 / 9000 = 10 and level -1000 subtracts 10, leaving the mean of 90.
  const int thousandths = level > 0 ? 2 * level : level;
  Raster result = picture;
  const int channels = picture.BytesPerPixel();
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            // Repeating the edge pixels keeps the count at nine everywhere, so the division by 9
            // holds in corners too. In a picture one pixel wide, all three columns read column 0.
            const int sx = std::clamp(x + dx, 0, picture.Width() - 1);
            const int sy = std::clamp(y + dy, 0, picture.Height() - 1);
            // Reads the untouched input, not `result`, so pixels already sharpened do not
            // influence their neighbours.
            sum += picture.Row(sy)[sx * channels + c];
          }
        }
        const int v = picture.Row(y)[x * channels + c];
        // The correction is rounded before v is added, with halves going away from zero, and
        // Sharpen must match that exactly. lround returns long, hence the long bounds for the
        // clamp.
        const long sharpened = v + std::lround(thousandths * (9 * v - sum) / 9000.0);
        result.Row(y)[x * channels + c] =
            static_cast<std::uint8_t>(std::clamp(sharpened, 0L, 255L));
      }
    }
  }
  return result;
}

TEST(LevelEffects, SharpenFollowsItsCurveUpToTheEdges) {
  // The first size has interior pixels, while in 1 x 5 and 4 x 1 each pixel lies on an edge.
  for (const auto& [width, height] : {std::pair{29, 11}, std::pair{1, 5}, std::pair{4, 1}}) {
    const Raster colour = BusyPicture(width, height, 0, 255, 3);
    const Raster plane = test::GreyPlane(width, height, [](int x, int y) {
      return static_cast<std::uint8_t>((x * 97 + y * 41) % 256);
    });
    // Level 1 is a rounding case: 9 * v - sum is at most 2040, so the correction stays within 2 *
    // 2040 / 9000 = 0.45 and rounds to 0.
    for (int level : {-1000, -333, 1, 250, 1000}) {
      SCOPED_TRACE(testing::Message() << width << " x " << height << " at " << level);
      EXPECT_EQ(Sharpen(colour, level), ReferenceSharpen(colour, level));
      EXPECT_EQ(Sharpen(plane, level), ReferenceSharpen(plane, level));
    }
  }
}

TEST(LevelEffects, SharpenLeavesFlatAreasAlone) {
  const Raster flat = test::RgbPicture(8, 6, [](int, int) { return Rgb{90, 140, 10}; });
  // Nine equal values make 9 * v - sum zero, so no level may change a pixel, including those at
  // the border.
  for (int level : {-1000, -1, 1, 1000}) EXPECT_EQ(Sharpen(flat, level), flat) << level;
}

// Every effect, with the level where it takes one.
struct AnyEffect {
  std::string name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and carry their
  // level as a constant.
  Raster (*apply)(const Raster&);
};

const std::vector<AnyEffect>& AllEffects() {
  static const std::vector<AnyEffect> effects = {
      {"Intensity", [](const Raster& p) { return Intensity(p, 450); }},
      {"Contrast", [](const Raster& p) { return Contrast(p, -700); }},
      {"Sharpen", [](const Raster& p) { return Sharpen(p, 800); }},
      {"Invert", Invert},
      {"Median", [](const Raster& p) { return Median(p, 3); }},
      {"HistoEqualize", HistoEqualize},
  };
  return effects;
}

TEST(AllEffects, GreyPlaneStaysAPlaneWithTheGreysOfTheColourResult) {
  const Raster plane = test::GreyPlane(
      13, 9, [](int x, int y) { return static_cast<std::uint8_t>(60 + (x * 37 + y * 91) % 120); });
  const Raster colour = ToRgb24(plane);
  for (const AnyEffect& e : AllEffects()) {
    const Raster result = e.apply(plane);
    ASSERT_EQ(result.Bits(), 8) << e.name;
    EXPECT_EQ(result.Palette(), GreyPalette(8)) << e.name;
    // Widening before or after the effect must give the same picture, which ties the grey path to
    // the colour path.
    EXPECT_EQ(ToRgb24(result), e.apply(colour)) << e.name;
  }
}

TEST(AllEffects, OtherIndexedPicturesAreWidenedFirst) {
  const Raster picture = ColourfulTwoBitPicture();
  for (const AnyEffect& e : AllEffects()) {
    const Raster result = e.apply(picture);
    EXPECT_EQ(result.Bits(), 24) << e.name;
    // The effect has to work on colours: the order of palette entries means nothing, so ranking or
    // counting raw indexes would give a different picture.
    EXPECT_EQ(result, e.apply(ToRgb24(picture))) << e.name;
  }
}

TEST(AllEffects, KeepTheSizeAndLeaveEmptyPicturesEmpty) {
  const Raster picture = BusyPicture(7, 3);
  for (const AnyEffect& e : AllEffects()) {
    const Raster result = e.apply(picture);
    EXPECT_EQ(result.Width(), 7) << e.name;
    EXPECT_EQ(result.Height(), 3) << e.name;
    EXPECT_TRUE(e.apply(Raster()).Empty()) << e.name;
  }
}

TEST(Invert, MirrorsEveryChannelAndTwiceIsIdentity) {
  const Raster picture = BusyPicture(19, 11);
  const Raster inverted = Invert(picture);
  for (std::size_t i = 0; i < picture.DataSize(); ++i) {
    // The subtraction is done in int. Applied twice it gives 255 - (255 - v) = v, which the last
    // check relies on.
    ASSERT_EQ(inverted.Data()[i], 255 - picture.Data()[i]) << i;
  }
  EXPECT_EQ(Invert(inverted), picture);
}

}  // namespace
}  // namespace dw
