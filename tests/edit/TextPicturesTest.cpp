/*
 * Checks how a string becomes a pair of pictures, the text and its mask, and how that pair is
 * burnt into a 2-bit frame. The text is split into lines, a glyph source measures and draws them,
 * the extents size the canvas, and the ink is decorated and turned before it is laid over a frame.
 * The glyph source here has fixed block characters, so sizes and dot counts can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/BurnText.h"
#include "edit/TextPictures.h"

namespace dw {
namespace {

// In a mask, black marks dots the text replaces and white dots where the frame shows through; the
// mask is what tells a black dot of text from an empty one.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Levels 0 to 3 give 0, 85, 170 and 255. Keep to that range: 4 would give 340, which the cast
// wraps to 84.
Rgb Grey(int level) {
  const auto v = static_cast<std::uint8_t>(level * 0x55);
  return {v, v, v};
}

// A glyph source whose every character is a block of ink 3 dots wide and 4
// high in a cell 4 wide and 5 high; the row height is 5.
class BlockGlyphs final : public GlyphSource {
 public:
  std::vector<LineExtent> Measure(const std::vector<std::string>& lines,
                                  const TextFont& /*font*/) override {
    std::vector<LineExtent> extents;
    for (const std::string& line : lines) {
      // size() counts bytes, so a cell equals a character for ASCII text alone. "AAAA" measures 16
      // wide, 5 high, with a last character of 4.
      const int cells = static_cast<int>(line.size());
      extents.push_back({4 * cells, 5, cells > 0 ? 4 : 0});
    }
    return extents;
  }
  TextInk Draw(const std::vector<std::string>& lines, const TextFont& /*font*/, int width,
               int height, int rowHeight) override {
    TextInk ink(width, height);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      for (std::size_t c = 0; c < lines[k].size(); ++c) {
        for (int y = 0; y < 4; ++y) {
          for (int x = 0; x < 3; ++x)
            ink.Set(4 * static_cast<int>(c) + x, rowHeight * static_cast<int>(k) + y);
        }
      }
    }
    return ink;
  }
};

// A canvas of 5 x 5 with one dot of ink in its corner.
TextInk OneDot() {
  TextInk ink(5, 5);
  ink.Set(0, 0);
  return ink;
}

TEST(TextLines, SplitAsAMemoHoldsThem) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // A break ends a line rather than starting one: "A\n" is one line and "\n" one empty line, while
  // empty text has none. "\r\n" is a single break, and "\r" alone also breaks.
  const Case cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\n", {"A"}},
      {"A\r\nB", {"A", "B"}},
      {"A\n\nB\n", {"A", "", "B"}},
      {"\n", {""}},
      {"日本\rGo", {"日本", "Go"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextLines(c.text), c.lines);
  }
}

TEST(MeasureCanvas, RowsOfTheHighestLineAndTheWidestLinePlusHalfItsLastCharacter) {
  struct Case {
    const char* name;
    std::vector<LineExtent> lines;
    TextCanvas canvas;
  };
  // Half the last character, rounded down, is added to each line before the widest is picked: 20 +
  // 1 = 21 loses to 18 + 4 = 22. Every row takes the highest line's height, 16 here.
  const Case cases[] = {
      {"no lines", {}, {2, 2, 0}},
      {"one line", {{7, 13, 7}}, {2 + 7 + 3, 2 + 13, 13}},
      {"the widest with its last character",
       {{20, 13, 2}, {18, 16, 8}, {0, 13, 0}},
       {2 + 22, 2 + 3 * 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MeasureCanvas(c.lines), c.canvas);
  }
}

TEST(RenderText, AnEmptyTextGivesTwoByTwoPicturesThatChangeNoFrame) {
  BlockGlyphs glyphs;
  const TextPictures pictures = RenderText(TextSettings{}, glyphs);
  ASSERT_EQ(pictures.text.Width(), 2);
  ASSERT_EQ(pictures.text.Height(), 2);
  ASSERT_EQ(pictures.mask.Width(), 2);
  ASSERT_EQ(pictures.mask.Height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(pictures.text.At(x, y), kBlack);
      EXPECT_EQ(pictures.mask.At(x, y), kWhite);
    }
  }
  // Dot (1, 1) gets level 1 under the 2 x 2 picture, so a mask that covered it would turn it to 0
  // and fail the comparison.
  Raster frame(160, 54, 2);
  for (int x = 0; x < 160; ++x) frame.SetIndex(x, 1, static_cast<std::uint8_t>(x % 4));
  EXPECT_EQ(BurnText(frame, pictures, {0, 0}), frame);
}

// What each decoration of one dot of ink draws, around the dot at (1, 1):
// the text picture's levels and the mask (1 black, 0 white) on the 3 x 3
// block from (0, 0).
TEST(DecorateText, EachDecorationDrawsItsOffsetsInItsOrder) {
  struct Case {
    const char* name;
    int decoration;
    int text;
    int rim;
    int levels[3][3];  // [y][x]
    int mask[3][3];
  };
  // Raised and sunken do not use the rim level: raised has a level 3 edge above and left and a
  // level 0 edge below and right, and sunken swaps them. Level 0 under a mask of 1 is a drawn
  // black dot, as at (2, 1) of raised, not a gap. An unknown decoration draws nothing.
  const Case cases[] = {
      {"plain",
       kTextPlain,
       2,
       1,
       {{2, 0, 0}, {0, 0, 0}, {0, 0, 0}},
       {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"outline",
       kTextOutline,
       3,
       1,
       {{1, 1, 1}, {1, 3, 1}, {1, 1, 1}},
       {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {"shadow",
       kTextShadow,
       3,
       1,
       {{3, 0, 0}, {0, 1, 0}, {0, 0, 0}},
       {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
      // (dx, dy): (0, 1) lies below the dot, (1, 0) right of it.
      {"raised",
       kTextRaised,
       2,
       1,
       {{3, 3, 0}, {3, 2, 0}, {0, 0, 0}},
       {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
      {"sunken",
       kTextSunken,
       2,
       1,
       {{0, 0, 0}, {0, 2, 3}, {0, 3, 3}},
       {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
      {"past the list",
       5,
       3,
       1,
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextPictures pictures = DecorateText(OneDot(), c.decoration, c.text, c.rim);
    ASSERT_EQ(pictures.text.Width(), 5);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(testing::Message() << "dot " << x << "," << y);
        EXPECT_EQ(pictures.text.At(x, y), Grey(c.levels[y][x]));
        EXPECT_EQ(pictures.mask.At(x, y), c.mask[y][x] ? kBlack : kWhite);
      }
    }
    EXPECT_EQ(pictures.mask.At(4, 4), kWhite);
  }
}

// White text with a black outline on a frame of level 2: a black ring one
// dot wide on all eight sides, the frame untouched beyond it.
TEST(BurnText, AnOutlineRimsTheTextOnAllEightSides) {
  Raster frame(160, 54, 2);
  std::fill(frame.Data(), frame.Data() + frame.DataSize(), 2);
  const TextPictures pictures = DecorateText(OneDot(), kTextOutline, 3, 0);
  const Raster burnt = BurnText(frame, pictures, {10, 20});
  for (int y = 18; y < 25; ++y) {
    for (int x = 8; x < 15; ++x) {
      SCOPED_TRACE(testing::Message() << "dot " << x << "," << y);
      // An outline draws the ink one dot in from its canvas place, so a canvas at (10, 20) has its
      // text dot at (11, 21) and the rim around that.
      const bool ring = x >= 10 && x <= 12 && y >= 20 && y <= 22;
      const int expected = x == 11 && y == 21 ? 3 : ring ? 0 : 2;
      EXPECT_EQ(burnt.IndexAt(x, y), expected);
    }
  }
}

TEST(BurnText, ReadsTheFrameAsTheDeviceGreysAndClipsTheTextToTheFrame) {
  Raster frame(160, 54, 2);
  std::fill(frame.Data(), frame.Data() + frame.DataSize(), 1);
  // A tinted palette (a red background) changes no dot.
  frame.Palette() = {{0, 0, 0}, {0x55, 0, 0}, {0xAA, 0, 0}, {0xFF, 0, 0}};
  BlockGlyphs glyphs;
  TextSettings settings;
  settings.lines = {"AAAA"};
  settings.textLevel = 3;
  const TextPictures pictures = RenderText(settings, glyphs);
  // At x = 156 four columns remain, enough for the first block: 3 x 4 = 12 dots. At (-4, -2) the
  // first block and the top two rows fall off, leaving three blocks of 3 x 2 dots.
  struct Case {
    const char* name;
    DotPosition at;
    int changed;  // dots set to 3
  };
  // 4 blocks of 3 x 4 = 48 dots of ink.
  const Case cases[] = {
      {"inside", {20, 10}, 48},
      {"past the right edge", {156, 10}, 12},
      {"above and left of the frame", {-4, -2}, 3 * 2 * 3},
      {"wholly outside", {160, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Raster burnt = BurnText(frame, pictures, c.at);
    ASSERT_EQ(burnt.Bits(), 2);
    EXPECT_EQ(burnt.Palette(), GreyPalette(2));
    EXPECT_EQ(std::count(burnt.Data(), burnt.Data() + burnt.DataSize(), 3), c.changed);
    // With the count above, this accounts for all 8640 dots, so no other level may appear: index 1
    // stays 1 whatever colour the palette gave it.
    EXPECT_EQ(std::count(burnt.Data(), burnt.Data() + burnt.DataSize(), 1), 160 * 54 - c.changed);
  }
}

TEST(TurnText, QuarterTurnsSwapTheSizeAndFreeAnglesHoldTheDiagonal) {
  BlockGlyphs glyphs;
  TextSettings settings;
  settings.lines = {"ABCDE", "F"};
  settings.decoration = kTextOutline;
  settings.textLevel = 2;
  settings.decorationLevel = 1;
  const TextPictures flat = RenderText(settings, glyphs);
  const int w = flat.text.Width();
  const int h = flat.text.Height();
  ASSERT_EQ(w, 2 + 20 + 2);
  ASSERT_EQ(h, 2 + 10);
  struct Case {
    int angle;
    int width;
    int height;
  };
  // Turned by 45 degrees, the picture spans (24 + 12) * 0.7071 = 25.46 dots both ways, so 26. The
  // 1e-6 keeps rounding noise just above a whole number from adding a dot.
  const int diagonal45 = static_cast<int>(std::ceil((w + h) * std::sqrt(0.5) - 1e-6));
  const Case cases[] = {
      {90, h, w}, {180, w, h}, {270, h, w}, {360, w, h}, {45, diagonal45, diagonal45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    settings.angle = c.angle;
    const TextPictures turned = RenderText(settings, glyphs);
    EXPECT_EQ(turned.text.Width(), c.width);
    EXPECT_EQ(turned.text.Height(), c.height);
    EXPECT_EQ(turned.mask.Width(), c.width);
    EXPECT_EQ(turned.mask.Height(), c.height);
    // Every dot of both is a device grey, and the corners the turn uncovers
    // neither cover nor colour a frame.
    for (const Raster* picture : {&turned.text, &turned.mask}) {
      for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
          const Rgb dot = picture->At(x, y);
          ASSERT_TRUE(dot == Grey(0) || dot == Grey(1) || dot == Grey(2) || dot == Grey(3))
              << x << "," << y;
        }
      }
    }
    if (c.angle == 45) {
      EXPECT_EQ(turned.text.At(0, 0), kBlack);
      EXPECT_EQ(turned.mask.At(0, 0), kWhite);
      EXPECT_EQ(turned.mask.At(c.width - 1, c.height - 1), kWhite);
    }
  }
  // A quarter turn clockwise puts the first line's top-left corner at the
  // top right.
  settings.angle = 90;
  // The turn sends (x, y) to (h - 1 - y, x): with h = 12, (0, 0) goes to (11, 0) and (1, 1) to
  // (10, 1). Sizes alone could not tell 90 from 270 degrees.
  const TextPictures quarter = RenderText(settings, glyphs);
  EXPECT_EQ(quarter.text.At(h - 1, 0), flat.text.At(0, 0));
  EXPECT_EQ(quarter.text.At(h - 2, 1), flat.text.At(1, 1));
}

}  // namespace
}  // namespace dw
