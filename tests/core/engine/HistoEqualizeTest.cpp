/*
 * Checks HistoEqualize on small pictures whose histograms are known by construction. Grey planes
 * show that equal levels map to equal results, that their order is kept and that the range is
 * stretched to 0..255. Colour pictures show that each channel is stretched by its own histogram,
 * and that a channel with a single level is left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/engine/Effects.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

TEST(HistoEqualize, SpreadsANarrowGreyPlaneAndKeepsTheOrderOfLevels) {
  // Levels 100..107, the higher ones rarer.
  const Raster plane = test::GreyPlane(16, 8, [](int x, int y) {
    // x + y runs from 0 to 22, so all eight levels occur, which the mapping's size is checked
    // against below.
    return static_cast<std::uint8_t>(100 + std::min(7, (x + y) / 3));
  });
  const Raster result = HistoEqualize(plane);
  ASSERT_EQ(result.Bits(), 8);
  EXPECT_EQ(result.Palette(), GreyPalette(8));

  std::map<int, int> mapping;  // source level -> result level
  for (int y = 0; y < plane.Height(); ++y) {
    for (int x = 0; x < plane.Width(); ++x) {
      // emplace keeps an existing entry, so `it` refers to the result first seen for this level,
      // and later pixels of that level are compared with it.
      const auto [it, added] = mapping.emplace(plane.IndexAt(x, y), result.IndexAt(x, y));
      ASSERT_EQ(it->second, result.IndexAt(x, y)) << "one level, one result";
    }
  }
  ASSERT_EQ(mapping.size(), 8U);
  EXPECT_EQ(mapping.begin()->second, 0);
  EXPECT_EQ(mapping.rbegin()->second, 255);
  // The lowest level maps to 0, so the strict comparison has to start below that. The map iterates
  // in ascending source level.
  int previous = -1;
  for (const auto& [level, equalised] : mapping) {
    EXPECT_GT(equalised, previous) << level;
    previous = equalised;
  }
}

TEST(HistoEqualize, FlattensTheCumulativeHistogram) {
  // Four levels of equal count become evenly spaced.
  const Raster plane =
      test::GreyPlane(4, 4, [](int x, int) { return static_cast<std::uint8_t>(50 + x); });
  const Raster result = HistoEqualize(plane);
  // Levels 50 to 53 hold a quarter of the pixels each and must land on 0, 85, 170 and 255.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(result.IndexAt(x, 0), x * 85) << x;
}

TEST(HistoEqualize, EqualisesEachColourChannelOnItsOwn) {
  const Raster picture = test::RgbPicture(10, 6, [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(20 + x), static_cast<std::uint8_t>(200 - y),
               static_cast<std::uint8_t>(128 + (x + y) % 3)};
  });
  const Raster result = HistoEqualize(picture);
  ASSERT_EQ(result.Bits(), 24);
  for (int c = 0; c < 3; ++c) {
    int low = 255;
    int high = 0;
    // Steps through one channel of the interleaved bytes, which relies on rows following one
    // another without padding.
    for (std::size_t i = c; i < result.DataSize(); i += 3) {
      low = std::min<int>(low, result.Data()[i]);
      high = std::max<int>(high, result.Data()[i]);
    }
    EXPECT_EQ(low, 0) << c;
    EXPECT_EQ(high, 255) << c;
  }
  // Red rises along x, green falls along y, as before.
  EXPECT_LT(result.At(0, 0).r, result.At(9, 0).r);
  EXPECT_GT(result.At(0, 0).g, result.At(0, 5).g);
}

TEST(HistoEqualize, LeavesASingleLevelAsItIs) {
  const Raster grey = test::GreyPlane(5, 4, [](int, int) { return std::uint8_t{77}; });
  EXPECT_EQ(HistoEqualize(grey), grey);
  const Raster colour = test::RgbPicture(3, 3, [](int x, int) {
    return Rgb{9, static_cast<std::uint8_t>(x), 200};
  });
  // Only green varies here, from 0 to 2, so it alone is stretched and reaches 255 in column 2.
  const Raster result = HistoEqualize(colour);
  EXPECT_EQ(result.At(1, 1).r, 9);
  EXPECT_EQ(result.At(2, 1).g, 255);
  EXPECT_EQ(result.At(1, 1).b, 200);
}

}  // namespace
}  // namespace dw
