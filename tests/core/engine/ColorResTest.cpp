#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/engine/ColorRes.h"

namespace dw {
namespace {

const std::vector<Rgb> kFourGreys = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
// Steady without a reference, as on a first frame.
const Dither kAllMethods[] = {Dither::None,    Dither::Burkes, Dither::Jjn,
                              Dither::Ordered, Dither::Steady, Dither::FloydSteinberg,
                              Dither::Sierra};

// An 8-bit grey plane holding `levels` row by row.
Raster GreyPlane(int width, int height, const std::vector<int>& levels) {
  Raster plane(width, height, 8);
  for (std::size_t i = 0; i < levels.size(); ++i)
    plane.Data()[i] = static_cast<std::uint8_t>(levels[i]);
  return plane;
}

Raster FlatGrey(int width, int height, int level) {
  return GreyPlane(width, height,
                   std::vector<int>(static_cast<std::size_t>(width) * height, level));
}

// A gradient with hashed noise: every level and plenty of detail.
Raster BusyGrey(int width, int height) {
  Raster plane(width, height, 8);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t h =
          static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U;
      h = (h ^ (h >> 13)) * 0x5BD1E995U;
      const int level = (x * 255 / (width - 1) + static_cast<int>(h >> 26) - 32 + 256) % 256;
      plane.SetIndex(x, y, static_cast<std::uint8_t>(level));
    }
  }
  return plane;
}

double MeanGrey(const Raster& picture) {
  double sum = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) sum += picture.At(x, y).r;
  }
  return sum / (static_cast<double>(picture.Width()) * picture.Height());
}

std::vector<int> Indexes(const Raster& picture) {
  return std::vector<int>(picture.Data(), picture.Data() + picture.DataSize());
}

TEST(ColorResTest, RefusesBadDepthsPalettesAndEmptySource) {
  const Raster source = FlatGrey(4, 4, 100);
  for (int bits : {0, 3, 5, 16, 24})
    EXPECT_TRUE(ColorRes(source, bits, kFourGreys, Dither::None).Empty()) << bits;
  EXPECT_TRUE(ColorRes(source, 2, {}, Dither::None).Empty());
  std::vector<Rgb> five = kFourGreys;
  five.push_back({1, 2, 3});
  EXPECT_TRUE(ColorRes(source, 2, five, Dither::None).Empty());
  EXPECT_FALSE(ColorRes(source, 4, five, Dither::None).Empty());
  EXPECT_TRUE(ColorRes(Raster(), 2, kFourGreys, Dither::None).Empty());
}

TEST(ColorResTest, ResultCarriesTheUserPaletteAndOnlyItsEntries) {
  const std::vector<Rgb> three = {{0, 0, 0}, {120, 120, 120}, {255, 255, 255}};
  const Raster source = BusyGrey(64, 20);
  for (const Dither dither : kAllMethods) {
    const Raster out = ColorRes(source, 2, three, dither);
    ASSERT_EQ(out.Width(), 64);
    ASSERT_EQ(out.Height(), 20);
    EXPECT_EQ(out.Bits(), 2);
    EXPECT_EQ(out.Palette(), three);
    for (int index : Indexes(out)) ASSERT_LT(index, 3) << "dither " << static_cast<int>(dither);
  }
}

TEST(ColorResTest, WithoutDitheringEveryGreyTakesTheNearestLevel) {
  std::vector<int> levels(256);
  for (int v = 0; v < 256; ++v) levels[static_cast<std::size_t>(v)] = v;
  Raster plane = GreyPlane(256, 1, levels);
  Raster colour(256, 1, 24);
  for (int v = 0; v < 256; ++v) {
    const auto g = static_cast<std::uint8_t>(v);
    colour.Set(v, 0, {g, g, g});
  }
  for (const Raster& source : {plane, colour}) {
    const Raster out = ColorRes(source, 2, kFourGreys, Dither::None);
    for (int v = 0; v < 256; ++v) {
      // Midpoints between 0, 85, 170 and 255 lie at 42.5, 127.5 and 212.5.
      const int expected = v <= 42 ? 0 : v <= 127 ? 1 : v <= 212 ? 2 : 3;
      EXPECT_EQ(out.IndexAt(v, 0), expected) << "grey " << v << " bits " << source.Bits();
    }
  }
}

TEST(ColorResTest, WithoutDitheringColoursTakeTheNearestEntry) {
  const std::vector<Rgb> palette = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0},
                                    {0, 255, 0}, {0, 0, 255},     {255, 0, 0}};
  struct Case {
    Rgb colour;
    int expected;
  };
  const Case cases[] = {
      {{200, 30, 30}, 2},  // the first of two equal reds
      {{20, 20, 20}, 0},    {{30, 200, 40}, 3},
      {{128, 128, 128}, 1},  // 3 * 127² to white against 3 * 128² to black
      {{127, 127, 127}, 0}, {{100, 100, 250}, 4},
  };
  Raster source(6, 1, 24);
  for (int i = 0; i < 6; ++i) source.Set(i, 0, cases[i].colour);
  const Raster out = ColorRes(source, 4, palette, Dither::None);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out.IndexAt(i, 0), cases[i].expected) << i;
}

TEST(ColorResTest, ErrorDiffusionReachesTheKernelsNeighbours) {
  // Against black and white, small fixtures whose outcome turns on single
  // weights: the first pixel's error of 120 must reach a pixel two places on
  // (Burkes 4/32 on the same row; Jjn 5/48 on the same row or two rows down).
  struct Case {
    Dither dither;
    int width;
    int height;
    std::vector<int> levels;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {Dither::None, 3, 1, {120, 0, 113}, {0, 0, 0}},
      {Dither::Burkes, 3, 1, {120, 0, 113}, {0, 0, 1}},
      {Dither::Burkes, 1, 3, {120, 0, 113}, {0, 0, 0}},  // Burkes reaches one row down only
      {Dither::Jjn, 3, 1, {120, 0, 113}, {0, 0, 1}},
      {Dither::Jjn, 1, 3, {120, 0, 113}, {0, 0, 1}},
      // Exact sums either side of the midpoint 127.5 pin weights and
      // divisors: Burkes 109 + (4 * 96 + 8 * 24) / 32 = 127, Jjn
      // 115 + (5 * 96 + 7 * 14) / 48 = 127.04.
      {Dither::Burkes, 3, 1, {96, 0, 109}, {0, 0, 0}},
      {Dither::Burkes, 3, 1, {96, 0, 110}, {0, 0, 1}},
      {Dither::Jjn, 3, 1, {96, 0, 115}, {0, 0, 0}},
      {Dither::Jjn, 3, 1, {96, 0, 116}, {0, 0, 1}},
      // The error of 96 at the end of a row reaches the next row two
      // places back (Burkes 2/32, Jjn 3/48): 122 + 6 passes the midpoint.
      {Dither::Burkes, 3, 2, {0, 0, 96, 122, 0, 0}, {0, 0, 0, 1, 0, 0}},
      {Dither::Jjn, 3, 2, {0, 0, 96, 122, 0, 0}, {0, 0, 0, 1, 0, 0}},
      {Dither::None, 3, 2, {0, 0, 96, 122, 0, 0}, {0, 0, 0, 0, 0, 0}},
      // Floyd-Steinberg: 96 passes 7/16 on (42), 5/16 down (30) and 3/16
      // down and back (18); Sierra's lite kernel 2/4 on (48) and 1/4 down
      // (24). Each pair of sums lies either side of the midpoint.
      {Dither::FloydSteinberg, 2, 1, {96, 85}, {0, 0}},
      {Dither::FloydSteinberg, 2, 1, {96, 86}, {0, 1}},
      {Dither::FloydSteinberg, 1, 2, {96, 97}, {0, 0}},
      {Dither::FloydSteinberg, 1, 2, {96, 98}, {0, 1}},
      {Dither::FloydSteinberg, 2, 2, {0, 96, 109, 0}, {0, 0, 0, 0}},
      {Dither::FloydSteinberg, 2, 2, {0, 96, 110, 0}, {0, 0, 1, 0}},
      {Dither::Sierra, 2, 1, {96, 79}, {0, 0}},
      {Dither::Sierra, 2, 1, {96, 80}, {0, 1}},
      {Dither::Sierra, 1, 2, {96, 103}, {0, 0}},
      {Dither::Sierra, 1, 2, {96, 104}, {0, 1}},
      {Dither::Sierra, 2, 2, {0, 96, 103, 0}, {0, 0, 0, 0}},
      {Dither::Sierra, 2, 2, {0, 96, 104, 0}, {0, 0, 1, 0}},
  };
  const std::vector<Rgb> blackWhite = {{0, 0, 0}, {255, 255, 255}};
  for (const Case& c : cases) {
    const Raster out = ColorRes(GreyPlane(c.width, c.height, c.levels), 1, blackWhite, c.dither);
    EXPECT_EQ(Indexes(out), c.expected)
        << "dither " << static_cast<int>(c.dither) << " " << c.width << "x" << c.height;
  }
}

TEST(ColorResTest, DitheringKeepsTheMeanOfFlatAreas) {
  for (const Dither dither : {Dither::Burkes, Dither::Jjn, Dither::Ordered, Dither::FloydSteinberg,
                              Dither::Sierra}) {
    for (int level : {20, 64, 100, 128, 150, 200, 240}) {
      const Raster out = ColorRes(FlatGrey(96, 96, level), 2, kFourGreys, dither);
      EXPECT_NEAR(MeanGrey(out), level, 1.0)
          << "dither " << static_cast<int>(dither) << " level " << level;
      // Only the two levels around the input appear.
      const int lower = level / 85;
      for (int index : Indexes(out)) {
        ASSERT_TRUE(index == lower || index == lower + 1)
            << "dither " << static_cast<int>(dither) << " level " << level << " index " << index;
      }
    }
  }
}

TEST(ColorResTest, MidGreyMixesBothNeighbouringLevels) {
  for (const Dither dither : {Dither::Burkes, Dither::Jjn, Dither::Ordered, Dither::FloydSteinberg,
                              Dither::Sierra}) {
    const Raster out = ColorRes(FlatGrey(64, 64, 128), 2, kFourGreys, dither);
    int counts[4] = {};
    for (int index : Indexes(out)) ++counts[index];
    EXPECT_EQ(counts[0] + counts[3], 0) << "dither " << static_cast<int>(dither);
    EXPECT_GT(counts[1], 64 * 64 / 3) << "dither " << static_cast<int>(dither);
    EXPECT_GT(counts[2], 64 * 64 / 3) << "dither " << static_cast<int>(dither);
  }
}

TEST(ColorResTest, PaletteLevelsStayExact) {
  for (const Dither dither : kAllMethods) {
    for (int index = 0; index < 4; ++index) {
      const Raster out = ColorRes(FlatGrey(20, 20, kFourGreys[static_cast<std::size_t>(index)].r),
                                  2, kFourGreys, dither);
      for (int i : Indexes(out)) ASSERT_EQ(i, index) << "dither " << static_cast<int>(dither);
    }
  }
}

TEST(ColorResTest, OrderedDitherRepeatsEveryEightPixels) {
  for (int level : {30, 100, 128, 222}) {
    const Raster out = ColorRes(FlatGrey(40, 24, level), 2, kFourGreys, Dither::Ordered);
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(out.IndexAt(x, y), out.IndexAt(x % 8, y % 8)) << level << " at " << x << "," << y;
      }
    }
  }
}

TEST(ColorResTest, GreyPicturesGiveTheSameResultWhateverTheirForm) {
  // An 8-bit plane, the same picture widened to 24 bits, and the plane
  // against a palette with a colour that no grey ever comes near (which
  // takes the three-channel way) must agree pixel for pixel.
  const Raster plane = BusyGrey(160, 54);
  const Raster widened = ToRgb24(plane);
  std::vector<Rgb> withRed = kFourGreys;
  withRed.push_back({255, 0, 0});
  for (const Dither dither : kAllMethods) {
    const Raster expected = ColorRes(plane, 2, kFourGreys, dither);
    EXPECT_EQ(Indexes(ColorRes(widened, 2, kFourGreys, dither)), Indexes(expected))
        << "dither " << static_cast<int>(dither);
    EXPECT_EQ(Indexes(ColorRes(plane, 4, withRed, dither)), Indexes(expected))
        << "dither " << static_cast<int>(dither);
  }
}

TEST(ColorResTest, ColourDiffusionWorksPerChannel) {
  // A flat orange against the eight corners of the colour cube: each channel
  // is diffused on its own, so the mean of each channel stays.
  std::vector<Rgb> corners;
  for (int i = 0; i < 8; ++i) {
    corners.push_back({static_cast<std::uint8_t>(i & 1 ? 255 : 0),
                       static_cast<std::uint8_t>(i & 2 ? 255 : 0),
                       static_cast<std::uint8_t>(i & 4 ? 255 : 0)});
  }
  Raster source(64, 64, 24);
  source.Fill({230, 100, 40});
  for (const Dither dither : {Dither::Burkes, Dither::Jjn, Dither::Ordered, Dither::FloydSteinberg,
                              Dither::Sierra}) {
    const Raster out = ColorRes(source, 4, corners, dither);
    double sum[3] = {};
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const Rgb c = out.At(x, y);
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
      }
    }
    EXPECT_NEAR(sum[0] / 4096, 230, 4.0) << "dither " << static_cast<int>(dither);
    EXPECT_NEAR(sum[1] / 4096, 100, 4.0) << "dither " << static_cast<int>(dither);
    EXPECT_NEAR(sum[2] / 4096, 40, 4.0) << "dither " << static_cast<int>(dither);
  }
}

TEST(ColorResTest, ToRgb24WidensThroughThePalette) {
  Raster indexed(3, 1, 2);
  indexed.Palette() = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};  // index 3 has no entry
  indexed.SetIndex(0, 0, 2);
  indexed.SetIndex(1, 0, 0);
  indexed.SetIndex(2, 0, 3);
  const Raster out = ToRgb24(indexed);
  EXPECT_EQ(out.Bits(), 24);
  EXPECT_EQ(out.At(0, 0), (Rgb{7, 8, 9}));
  EXPECT_EQ(out.At(1, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(out.At(2, 0), (Rgb{0, 0, 0}));

  EXPECT_EQ(ToRgb24(out), out);
  EXPECT_TRUE(ToRgb24(Raster()).Empty());
}

}  // namespace
}  // namespace dw
