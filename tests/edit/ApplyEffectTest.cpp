/*
 * Runs the picture effects by list index: EffectForItem turns the index into an effect, and
 * ApplyEffect runs that effect with a strength. Results are compared with direct calls of the
 * engine functions or, for the equalising effect, judged by properties such as range, greyness and
 * hue. The exact comparisons share one generated frame, while the equalisation tests build
 * pictures of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/engine/Effects.h"
#include "edit/ApplyEffect.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// Built on the first call and shared from then on; it is const, so no test can change what another
// one sees.
const Raster& Frame() {
  static const Raster frame = test::BusyPicture(160, 54, 60, 200, 7);
  return frame;
}

// Indexes 1 to 5 are one engine effect each; a swapped row shows here.
TEST(ApplyEffect, EachIndexRunsItsEngineEffect) {
  struct Case {
    int index;
    int strength;
    Raster expected;
  };
  const std::vector<Case> cases = {
      {1, 300, Intensity(Frame(), 300)}, {1, -650, Intensity(Frame(), -650)},
      {2, 300, Contrast(Frame(), 300)},  {2, -1000, Contrast(Frame(), -1000)},
      {3, 300, Sharpen(Frame(), 300)},   {3, -400, Sharpen(Frame(), -400)},
      {4, 0, Invert(Frame())},           {5, 0, Median(Frame(), 3)},
  };
  for (const Case& c : cases) {
    const Raster result = ApplyEffect(Frame(), EffectForItem(c.index), c.strength);
    EXPECT_EQ(result, c.expected) << "index " << c.index << " strength " << c.strength;
    // Without this, an effect that did nothing in both the engine and ApplyEffect would pass the
    // comparison above.
    EXPECT_NE(result, Frame()) << "index " << c.index << " strength " << c.strength;
  }
}

TEST(ApplyEffect, NoneAndUnknownIndexesLeaveThePictureBitForBit) {
  // The strength of 700 is far from neutral, so an index wrongly mapped to an adjustable effect
  // would change the picture.
  for (int index : {0, 7, 8, 100, -1}) {
    EXPECT_EQ(ApplyEffect(Frame(), EffectForItem(index), 700), Frame()) << "index " << index;
  }
  // For the three adjustable effects 0 is the neutral strength, and the copy must be exact, with
  // no rounding loss.
  for (int index : {1, 2, 3}) {
    EXPECT_EQ(ApplyEffect(Frame(), EffectForItem(index), 0), Frame()) << "index " << index;
  }
}

// The track bar is hidden for these; its last position has no effect.
TEST(ApplyEffect, StrengthIsIgnoredFromIndexFourOn) {
  for (int index : {4, 5, 6}) {
    EXPECT_EQ(ApplyEffect(Frame(), EffectForItem(index), 900),
              ApplyEffect(Frame(), EffectForItem(index), 0))
        << "index " << index;
  }
}

// Lowest and highest byte over all the picture's data, whatever channel they belong to. The
// picture must not be empty, because both iterators are dereferenced.
std::pair<int, int> ChannelRange(const Raster& picture) {
  const auto [low, high] = std::minmax_element(picture.Data(), picture.Data() + picture.DataSize());
  return {*low, *high};
}

// Index 6 filters like index 5, then spreads the lightness over the whole
// range: a dull picture gains black and white, and a grey one stays grey.
TEST(ApplyEffect, LightnessEqualisationSpreadsADullPicture) {
  const Raster colourful = test::BusyPicture(64, 32, 100, 150, 3);
  const Raster grey = test::RgbPicture(64, 32, [](int x, int y) {
    // The remainder runs from 0 to 50, so v stays within 100 to 150; at x = 10, y = 1 it is 100 +
    // 53 % 51 = 102.
    const auto v = static_cast<std::uint8_t>(100 + (x * 5 + y * 3) % 51);
    return Rgb{v, v, v};
  });
  for (const Raster* dull : {&colourful, &grey}) {
    const std::string name = dull == &grey ? "grey" : "colourful";
    // The noise filter alone must stay within 100 to 150, so the wide range checked below can only
    // come from the equalisation.
    const auto [medianLow, medianHigh] = ChannelRange(ApplyEffect(*dull, Effect::kNoiseFilter, 0));
    EXPECT_GE(medianLow, 100) << name;
    EXPECT_LE(medianHigh, 150) << name;

    const Raster equalised = ApplyEffect(*dull, Effect::kNoiseFilterAndEqualize, 0);
    ASSERT_EQ(equalised.Bits(), 24) << name;
    ASSERT_EQ(equalised.Width(), 64) << name;
    ASSERT_EQ(equalised.Height(), 32) << name;
    const auto [low, high] = ChannelRange(equalised);
    EXPECT_LE(low, 2) << name;
    EXPECT_GE(high, 253) << name;
  }
  const Raster equalisedGrey = ApplyEffect(grey, Effect::kNoiseFilterAndEqualize, 0);
  for (int y = 0; y < equalisedGrey.Height(); ++y) {
    for (int x = 0; x < equalisedGrey.Width(); ++x) {
      const Rgb c = equalisedGrey.At(x, y);
      ASSERT_TRUE(c.r == c.g && c.g == c.b) << x << "," << y;
    }
  }
}

TEST(ApplyEffect, LightnessEqualisationKeepsTheHue) {
  // Reds of many brightnesses: the hue and saturation stay, so the result
  // has no green or blue cast.
  const Raster reds = test::RgbPicture(40, 20, [](int x, int y) {
    // The largest value is 60 + 3 * 39 + 19 = 196, so the cast to a byte loses nothing.
    return Rgb{static_cast<std::uint8_t>(60 + 3 * x + y), 0, 0};
  });
  const Raster result = ApplyEffect(reds, Effect::kNoiseFilterAndEqualize, 0);
  for (int y = 0; y < result.Height(); ++y) {
    for (int x = 0; x < result.Width(); ++x) {
      const Rgb c = result.At(x, y);
      // Green and blue are compared with each other and not with 0, which lets a red grow paler
      // but not drift towards another hue; a difference of 1 is allowed for rounding.
      EXPECT_LE(std::abs(c.g - c.b), 1) << x << "," << y;
      EXPECT_GE(c.r, c.g) << x << "," << y;
    }
  }
  // Shows that the lightness was really changed: the filter alone would meet the hue checks too.
  EXPECT_NE(result, Median(reds, 3));
}

TEST(ApplyEffect, EmptyPictureStaysEmpty) {
  for (int index = 0; index <= 7; ++index) {
    EXPECT_TRUE(ApplyEffect(Raster(), EffectForItem(index), 500).Empty()) << "index " << index;
  }
}

// The list's items in order; the strength slider shows for the first three
// effects after none only.
TEST(EffectForItem, ListItemsChooseTheirEffectsAndOnlyThreeTakeAStrength) {
  struct Case {
    int item;
    Effect effect;
    bool strength;
  };
  for (const Case c :
       {Case{-1, Effect::kNone, false}, Case{0, Effect::kNone, false},
        Case{1, Effect::kBrightness, true}, Case{2, Effect::kContrast, true},
        Case{3, Effect::kSharpness, true}, Case{4, Effect::kInversion, false},
        Case{5, Effect::kNoiseFilter, false}, Case{6, Effect::kNoiseFilterAndEqualize, false},
        Case{7, Effect::kNone, false}}) {
    EXPECT_EQ(EffectForItem(c.item), c.effect) << "item " << c.item;
    EXPECT_EQ(TakesStrength(EffectForItem(c.item)), c.strength) << "item " << c.item;
  }
}

}  // namespace
}  // namespace dw
