/*
 * Compares the answers of NearestColor with a full search of the palette. One palette is coloured
 * and queried with random colours in two passes, the other is grey and queried on a coarse grid of
 * the colour cube. Both hold a duplicate entry, so the rule that the lowest index wins a tie is
 * tested along with the distance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/engine/NearestColor.h"

namespace dw {
namespace {

// The root is left out because distances are only compared; the largest value, 3 * 255 * 255 =
// 195075, fits an int.
int SquaredDistance(Rgb a, int r, int g, int b) {
  return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
}

// Every answer must be an entry at the least distance, the first of them.
void ExpectNearest(NearestColor& nearest, const std::vector<Rgb>& palette, int r, int g, int b) {
  const int found = nearest.Find(r, g, b);
  ASSERT_LT(found, static_cast<int>(palette.size()));
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    const int other = SquaredDistance(palette[static_cast<std::size_t>(i)], r, g, b);
    const int mine = SquaredDistance(palette[static_cast<std::size_t>(found)], r, g, b);
    // Entries before the found one must be strictly farther; those from it onwards may tie.
    ASSERT_TRUE(other > mine || (other == mine && i >= found))
        << "(" << r << "," << g << "," << b << ") gave " << found << ", entry " << i
        << " is nearer";
  }
}

TEST(NearestColorTest, ColourPaletteAnswersStayRightThroughTheCache) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> level(0, 255);
  std::vector<Rgb> palette;
  for (int i = 0; i < 24; ++i) {
    palette.push_back({static_cast<std::uint8_t>(level(random)),
                       static_cast<std::uint8_t>(level(random)),
                       static_cast<std::uint8_t>(level(random))});
  }
  palette.push_back(palette[3]);  // a duplicate: the lower index must win
  NearestColor nearest(palette);
  // Far more colours than cache slots, each asked twice, so slots are both
  // reused and overwritten.
  std::vector<Rgb> colours;
  for (int i = 0; i < 20000; ++i) {
    colours.push_back({static_cast<std::uint8_t>(level(random)),
                       static_cast<std::uint8_t>(level(random)),
                       static_cast<std::uint8_t>(level(random))});
  }
  // The same NearestColor serves both passes, so the second meets whatever the first left in the
  // cache.
  for (int pass = 0; pass < 2; ++pass) {
    for (Rgb c : colours) ExpectNearest(nearest, palette, c.r, c.g, c.b);
  }
  // Entry 24 repeats entry 3, so both lie at distance 0 here and an answer of 24 would fail.
  ExpectNearest(nearest, palette, palette[3].r, palette[3].g, palette[3].b);
}

TEST(NearestColorTest, GreyPaletteMatchesAnyColourExactly) {
  // The colour (60, 0, 0) lies on the grid and is 3600 from both black and grey 40, so index 0
  // must win. Between 40 and 41 the choice turns on the channel sum: 121 goes to 40, 122 to 41.
  const std::vector<Rgb> palette = {
      {0, 0, 0}, {40, 40, 40}, {41, 41, 41}, {200, 200, 200}, {40, 40, 40}};
  NearestColor nearest(palette);
  for (int r = 0; r < 256; r += 3) {
    for (int g = 0; g < 256; g += 5) {
      for (int b = 0; b < 256; b += 7) ExpectNearest(nearest, palette, r, g, b);
    }
  }
}

}  // namespace
}  // namespace dw
