/*
 * Checks how several frames of one size are turned into a single palette plus one list of palette
 * indexes per frame. Each test builds frames, passes them to ToSharedPalette, and looks the pixels
 * up again through Shown to compare them with the sources. Small sets of colours must come back
 * exactly, large ones closely, and input without a common size must give no frames at all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/engine/ColorRes.h"
#include "preview/SharedPalette.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// The colour each pixel of frame `i` got.
Rgb Shown(const SharedPaletteFrames& frames, std::size_t i, int x, int y) {
  // The indexes lie row by row, so pixel (2, 1) of a 7 wide frame is entry 9. Both at() calls
  // throw on an index out of range, which fails the test instead of reading past the end.
  return frames.palette.at(frames.indexes.at(i).at(static_cast<std::size_t>(y) * frames.width + x));
}

TEST(SharedPalette, IndexedFramesKeepTheirColoursExactly) {
  // Two device frames in different shades: eight colours in all, two of
  // them (black) shared.
  std::vector<Raster> frames;
  for (const Rgb top : {Rgb{255, 0, 0}, Rgb{0, 0, 255}}) {
    Raster frame(7, 3, 2);
    for (int i = 0; i < 4; ++i) {
      // The shades are top * i / 3, so a channel of 255 gives 0, 85, 170 and 255.
      frame.Palette()[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(top.r * i / 3), 0,
                                                      static_cast<std::uint8_t>(top.b * i / 3)};
    }
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 7; ++x) frame.SetIndex(x, y, static_cast<std::uint8_t>((x + y) % 4));
    }
    frames.push_back(frame);
  }
  const SharedPaletteFrames shared = ToSharedPalette(frames);
  ASSERT_EQ(shared.width, 7);
  ASSERT_EQ(shared.height, 3);
  // Both frames have black as shade 0, so the palette needs 4 + 4 - 1 = 7 entries.
  EXPECT_EQ(shared.palette.size(), 7u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 7; ++x) EXPECT_EQ(Shown(shared, i, x, y), frames[i].At(x, y));
    }
  }
}

TEST(SharedPalette, ManyColoursAreCutToAtMost256CloseOnes) {
  const std::vector<Raster> frames{test::BusyPicture(120, 80, 0, 255, 1),
                                   test::BusyPicture(120, 80, 0, 255, 2)};
  const SharedPaletteFrames shared = ToSharedPalette(frames);
  EXPECT_LE(shared.palette.size(), 256u);
  EXPECT_GT(shared.palette.size(), 200u);
  double error = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 120; ++x) {
        const Rgb a = frames[i].At(x, y);
        const Rgb b = Shown(shared, i, x, y);
        error += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
  }
  // The sum runs over 2 frames, 3 channels and 120 x 80 pixels, so this is the mean error of one
  // channel: below 12 of 255.
  EXPECT_LT(error / (2 * 3 * 120 * 80), 12.0);
}

TEST(SharedPalette, FewColoursIn24BitsStayExactWhenEachHasACellOfItsOwn) {
  // 300 colours on a grid 8 apart: one to a 5-bit cell, more than fit.
  const Raster many = test::RgbPicture(20, 15, [](int x, int y) {
    // The largest values are 8 * 19 = 152 and 8 * 14 = 112, so nothing wraps in a byte and all 300
    // colours differ.
    return Rgb{static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(8 * y), 0};
  });
  // 200 of them: every one keeps its colour.
  const Raster few = test::RgbPicture(20, 10, [](int x, int y) {
    return Rgb{static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(8 * y), 0};
  });
  const SharedPaletteFrames shared = ToSharedPalette({few});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) EXPECT_EQ(Shown(shared, 0, x, y), few.At(x, y));
  }
  EXPECT_EQ(ToSharedPalette({many}).palette.size(), 256u);
}

TEST(SharedPalette, NoFramesOrFramesOfDifferentSizesGiveNothing) {
  EXPECT_TRUE(ToSharedPalette({}).indexes.empty());
  EXPECT_TRUE(ToSharedPalette({Raster()}).indexes.empty());
  EXPECT_TRUE(ToSharedPalette({Raster(4, 4, 24), Raster(4, 5, 24)}).indexes.empty());
}

}  // namespace
}  // namespace dw
