/*
 * Checks how a background colour is packed into a code of two bits a channel, and how the code is
 * turned back into a colour. Each field of the code only picks one of four levels; ColorLevels
 * holds the values behind them, so BackgroundColor needs both.
 */
#include <gtest/gtest.h>

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"

namespace dw {
namespace {

TEST(ChannelLevels, CountAboveFourIsTakenAsFour) {
  struct Case {
    int read;
    int held;
  };
  // Only the upper end is clamped: -3 is held as it is.
  for (const Case c : {Case{7, 4}, Case{4, 4}, Case{2, 2}, Case{0, 0}, Case{-3, -3}}) {
    ChannelLevels channel;
    channel.SetCount(c.read);
    EXPECT_EQ(channel.count, c.held) << c.read;
  }
}

TEST(ChannelLevels, LevelsFromTheCountUpAreClearedAtStartUp) {
  ChannelLevels two;
  two.SetCount(2);
  two.ClearBeyondCount();
  EXPECT_EQ(two.levels, (std::array<std::int32_t, 4>{0, 85, 0, 0}));

  // A negative count leaves no level standing, not even the first.
  ChannelLevels none;
  none.SetCount(-1);
  none.ClearBeyondCount();
  EXPECT_EQ(none.levels, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

TEST(ChannelLevels, OnlyTheLowEightBitsOfALevelCount) {
  ChannelLevels channel;
  channel.levels = {300, -1, 255, 256};
  // 300 is 256 + 44, and -1 has all its low bits set, which gives 255.
  EXPECT_EQ(channel.Level(0), 44);
  EXPECT_EQ(channel.Level(1), 255);
  EXPECT_EQ(channel.Level(2), 255);
  EXPECT_EQ(channel.Level(3), 0);
}

TEST(BackgroundColorCode, FieldsAndCodeAgreeForEveryCode) {
  for (int r = 0; r < 4; ++r) {
    for (int g = 0; g < 4; ++g) {
      for (int b = 0; b < 4; ++b) {
        const BackgroundColorCode code = MakeBackgroundColorCode(r, g, b);
        EXPECT_EQ(code, r * 16 + g * 4 + b);
        EXPECT_EQ(FieldsOf(code), (BackgroundColorFields{r, g, b}));
      }
    }
  }
}

TEST(BackgroundColorCode, FieldsDoNotSpillIntoEachOther) {
  // Each argument is cut to its low two bits: 4 becomes 0, and 5 becomes 1, which counts 4 in
  // green's place.
  EXPECT_EQ(MakeBackgroundColorCode(0, 0, 4), 0);
  EXPECT_EQ(MakeBackgroundColorCode(0, 5, 0), 4);
  // The top two bits of a stored code carry nothing.
  EXPECT_EQ(FieldsOf(0xC0 | 27), (BackgroundColorFields{1, 2, 3}));
}

TEST(BackgroundColorCode, ColourTakesEachChannelsChosenLevel) {
  ColorLevels levels;
  levels.red.levels = {1, 2, 3, 4};
  levels.green.levels = {10, 20, 30, 40};
  levels.blue.levels = {100, 200, 300, 400};
  EXPECT_EQ(BackgroundColor(levels, MakeBackgroundColorCode(3, 1, 0)), (Rgb{4, 20, 100}));
  EXPECT_EQ(BackgroundColor(levels, MakeBackgroundColorCode(0, 2, 3)), (Rgb{1, 30, 400 & 0xFF}));
  EXPECT_EQ(BackgroundColor(ColorLevels{}, kFullBackgroundColorCode), (Rgb{255, 255, 255}));
  // 48 is 3 * 16: red at level 3, green and blue at level 0.
  EXPECT_EQ(BackgroundColor(ColorLevels{}, 48), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace dw
