#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "edit/TextPictures.h"
#include "edit/ui/TextRender.h"
#include "tests/support/FontDots.h"

namespace dw {
namespace {

// The dot font the catalogs choose and one drawn on a grid of 8 dots a
// character; the package list installs both.
constexpr const char* kDotFont = "DotGothic16";
constexpr const char* kGridFont = "MisakiGothic";

TextFont DotFont(int points, const char* family = kDotFont) {
  TextFont font;
  font.family = family;
  font.points = points;
  return font;
}

std::vector<std::vector<bool>> Dots(const TextInk& ink) {
  std::vector<std::vector<bool>> dots(static_cast<std::size_t>(ink.Height()));
  for (int y = 0; y < ink.Height(); ++y) {
    for (int x = 0; x < ink.Width(); ++x) dots[static_cast<std::size_t>(y)].push_back(ink.At(x, y));
  }
  return dots;
}

int InkCount(const TextInk& ink) {
  int count = 0;
  for (int y = 0; y < ink.Height(); ++y) {
    for (int x = 0; x < ink.Width(); ++x) count += ink.At(x, y) ? 1 : 0;
  }
  return count;
}

TEST(FontGlyphs, TheDotFontsArePresent) {
  const std::vector<std::string> families = FontGlyphs().Families();
  for (const char* family : {kDotFont, kGridFont}) {
    EXPECT_NE(std::find(families.begin(), families.end(), family), families.end()) << family;
  }
}

TEST(PixelSizeOfPoints, SizesPointsAt96DotsPerInch) {
  struct Case {
    int points;
    int pixels;
  };
  for (const Case c : {Case{6, 8}, Case{7, 9}, Case{10, 13}, Case{11, 15}, Case{12, 16},
                       Case{24, 32}, Case{36, 48}}) {
    EXPECT_EQ(PixelSizeOfPoints(c.points), c.pixels) << c.points;
  }
}

// One "A" at 10 points: 2 dots wider than its width plus half of it, and 2
// taller than the font's row, as a 13-pixel font measures on a 96 dpi
// picture.
TEST(FontGlyphs, OneAAt10PointsHasTheMeasuredSize) {
  QFont font(QString::fromLatin1(kDotFont));
  font.setPixelSize(13);
  QImage page(8, 8, QImage::Format_RGB32);
  page.setDotsPerMeterX(3780);
  page.setDotsPerMeterY(3780);
  const QFontMetrics metrics(font, &page);
  const int width = metrics.horizontalAdvance(QLatin1Char('A'));
  ASSERT_GT(width, 0);

  FontGlyphs glyphs;
  TextSettings settings;
  settings.lines = {"A"};
  settings.font = DotFont(10);
  settings.textLevel = 3;
  const TextPictures pictures = RenderText(settings, glyphs);
  EXPECT_EQ(pictures.text.Width(), 2 + width + width / 2);
  EXPECT_EQ(pictures.text.Height(), 2 + metrics.height());
  EXPECT_EQ(pictures.mask.Width(), pictures.text.Width());
  EXPECT_EQ(pictures.mask.Height(), pictures.text.Height());
}

// Without anti-aliasing and with full hinting a font of dots keeps them:
// at 12 points (16 pixels, twice its grid) every dot of the grid font is a
// square of 2 x 2, and at 24 points one of 4 x 4.
TEST(FontGlyphs, AGridFontAtTwiceTheSizeDoublesEveryDot) {
  FontGlyphs glyphs;
  for (const char* text : {"Ag", "日本語"}) {
    SCOPED_TRACE(text);
    const std::vector<std::string> lines{text};
    const TextInk small = glyphs.Draw(lines, DotFont(12, kGridFont), 64, 20, 16);
    const TextInk large = glyphs.Draw(lines, DotFont(24, kGridFont), 128, 40, 32);
    ASSERT_GT(InkCount(small), 10);
    for (int y = 0; y < small.Height(); y += 2) {
      for (int x = 0; x < small.Width(); x += 2) {
        ASSERT_EQ(small.At(x, y), small.At(x + 1, y + 1)) << x << "," << y;
      }
    }
    bool same = true;
    for (int y = 0; y < large.Height() && same; ++y) {
      for (int x = 0; x < large.Width() && same; ++x) {
        same = large.At(x, y) == small.At(x / 2, y / 2);
      }
    }
    EXPECT_TRUE(same);
  }
}

// At 6 points (8 pixels) the grid font is its own bitmap: every dot as
// FreeType draws the font file in one colour, half-width and full-width.
TEST(FontGlyphs, TheGridFontAt6PointsIsItsBitmap) {
  FontGlyphs glyphs;
  for (const char* text : {"Ag19", "日本語のドット", "A日g本"}) {
    SCOPED_TRACE(text);
    const test::DotRows reference = test::FreetypeLine(test::kMisakiGothicFile, 8, text);
    ASSERT_FALSE(reference.empty());
    const TextInk ink = glyphs.Draw({text}, DotFont(6, kGridFont), 80, 12, 8);
    const test::DotRows drawn =
        test::CutToInk(ink.Width(), ink.Height(), [&](int x, int y) { return ink.At(x, y); });
    EXPECT_EQ(drawn, reference);
  }
}

// Japanese glyphs are drawn, not boxes: two characters differ.
TEST(FontGlyphs, DrawsJapaneseGlyphs) {
  FontGlyphs glyphs;
  const TextInk sun = glyphs.Draw({"日"}, DotFont(12), 20, 20, 16);
  const TextInk book = glyphs.Draw({"本"}, DotFont(12), 20, 20, 16);
  EXPECT_GT(InkCount(sun), 10);
  EXPECT_NE(Dots(sun), Dots(book));
  const std::vector<LineExtent> extents = glyphs.Measure({"日本", "", "A日"}, DotFont(12));
  ASSERT_EQ(extents.size(), 3U);
  EXPECT_EQ(extents[0].lastCharacterWidth, 16);
  EXPECT_EQ(extents[0].width, 32);
  EXPECT_EQ(extents[1].width, 0);
  EXPECT_EQ(extents[1].lastCharacterWidth, 0);
  EXPECT_EQ(extents[1].height, extents[0].height);
  EXPECT_EQ(extents[2].lastCharacterWidth, 16);
}

}  // namespace
}  // namespace dw
