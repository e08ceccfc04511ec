/*
 * Checks how ApplyBackgroundColor recolours a picture that has a palette and leaves one without a
 * palette alone. The colour code picks a level of red, green and blue from the ColorLevels, and
 * palette entry i becomes i thirds of that colour. Only the palette changes; the dots keep their
 * numbers. DevicePicture supplies the 2-bit source for the checks that need all four entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"

namespace dw {
namespace {

// A device picture holding each dot value once.
Raster DevicePicture() {
  Raster picture(4, 1, 2);
  for (int x = 0; x < 4; ++x) picture.SetIndex(x, 0, static_cast<std::uint8_t>(x));
  return picture;
}

// Red levels from index 2 on are emptied, so a code whose red field is 2 or 3 shows no red while
// field 1 still gives 85.
ColorLevels RedCountTwo() {
  ColorLevels levels;
  levels.red.SetCount(2);
  levels.red.ClearBeyondCount();
  return levels;
}

TEST(ApplyBackgroundColor, PaletteIsFourShadesOfTheBackgroundColour) {
  struct Case {
    const char* name;
    ColorLevels levels;
    BackgroundColorCode code;
    std::vector<Rgb> palette;
  };
  // The thirds are truncated: a level of 85 gives 28, 56 and 85.
  const Case cases[] = {
      {"defaults, code 63: the device greys",
       {},
       63,
       {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}}},
      {"code 48: red level 3 only", {}, 48, {{0, 0, 0}, {85, 0, 0}, {170, 0, 0}, {255, 0, 0}}},
      {"code 0: all black", {}, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"red count 2, red field 3: no red",
       RedCountTwo(),
       MakeBackgroundColorCode(3, 3, 0),
       {{0, 0, 0}, {0, 85, 0}, {0, 170, 0}, {0, 255, 0}}},
      {"red count 2, red field 2: no red",
       RedCountTwo(),
       MakeBackgroundColorCode(2, 0, 0),
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"red count 2, red field 1: red still shows",
       RedCountTwo(),
       MakeBackgroundColorCode(1, 0, 0),
       {{0, 0, 0}, {28, 0, 0}, {56, 0, 0}, {85, 0, 0}}},
  };
  for (const Case& c : cases) {
    const Raster shown = ApplyBackgroundColor(DevicePicture(), c.levels, c.code);
    EXPECT_EQ(shown.Palette(), c.palette) << c.name;
  }
}

TEST(ApplyBackgroundColor, ShadesComeFromTheWholeLevelBeforeCutting) {
  ColorLevels levels;
  // 300 keeps 44 in its low bits, but its shades are 300 i / 3 cut to
  // 8 bits: 0, 100, 200, 300 & 0xFF.
  levels.red.levels[3] = 300;
  // -3 i / 3 is 0, -1, -2, -3, which leaves 0, 255, 254 and 253 in 8 bits.
  levels.green.levels[3] = -3;
  // Code 60 is 3 * 16 + 3 * 4: red field 3, green field 3, blue field 0, so both changed levels
  // are used.
  const Raster shown = ApplyBackgroundColor(DevicePicture(), levels, 60);
  const std::vector<Rgb> expected{{0, 0, 0}, {100, 255, 0}, {200, 254, 0}, {44, 253, 0}};
  EXPECT_EQ(shown.Palette(), expected);
}

TEST(ApplyBackgroundColor, KeepsTheDots) {
  const Raster source = DevicePicture();
  const Raster shown = ApplyBackgroundColor(source, ColorLevels{}, 48);
  ASSERT_EQ(shown.Bits(), 2);
  ASSERT_EQ(shown.Width(), 4);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(shown.IndexAt(x, 0), source.IndexAt(x, 0));
  EXPECT_EQ(shown.At(3, 0), (Rgb{255, 0, 0}));
}

TEST(ApplyBackgroundColor, PictureWithoutPaletteIsUnchanged) {
  Raster colour(3, 2, 24);
  colour.Fill({12, 34, 56});
  EXPECT_EQ(ApplyBackgroundColor(colour, ColorLevels{}, 48), colour);
  EXPECT_TRUE(ApplyBackgroundColor(Raster{}, ColorLevels{}, 48).Empty());
}

// The scale stays in thirds however few entries there are: the second entry of a 1-bit picture is
// 85, not full red.
TEST(ApplyBackgroundColor, SmallPaletteGetsOnlyItsOwnEntries) {
  const Raster shown = ApplyBackgroundColor(Raster(2, 2, 1), ColorLevels{}, 48);
  EXPECT_EQ(shown.Palette(), (std::vector<Rgb>{{0, 0, 0}, {85, 0, 0}}));
}

}  // namespace
}  // namespace dw
