/*
 * Checks the split of a picture into three 8-bit planes by ColorSeparate, the joining of them by
 * ColorMerge, and ValuePlane as a short cut to one of them. Known colours pin the split, and a
 * grid over the colour cube bounds the error of a split followed by a merge. The order of the
 * planes depends on the model: hue, saturation, value for HSV, but hue, lightness, saturation for
 * HLS, so a split and its merge have to use the same model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/engine/ColorPlanes.h"

namespace dw {
namespace {

const ColorModel kModels[] = {ColorModel::Hsv, ColorModel::Hls};

Raster Row(const std::vector<Rgb>& colours) {
  Raster picture(static_cast<int>(colours.size()), 1, 24);
  for (std::size_t i = 0; i < colours.size(); ++i) picture.Set(static_cast<int>(i), 0, colours[i]);
  return picture;
}

// Every colour of the cube in steps of 5 per channel, 52³ in all.
Raster ColourGrid() {
  // 52 steps reach both ends of a channel, as 5 * 51 = 255. Red and green share the x axis: {200,
  // 150, 100} has r = 40, g = 30 and b = 20, and lies at x = 40 * 52 + 30 = 2110, y = 20.
  Raster picture(52 * 52, 52, 24);
  for (int r = 0; r < 52; ++r) {
    for (int g = 0; g < 52; ++g) {
      for (int b = 0; b < 52; ++b) {
        picture.Set(r * 52 + g, b,
                    {static_cast<std::uint8_t>(5 * r), static_cast<std::uint8_t>(5 * g),
                     static_cast<std::uint8_t>(5 * b)});
      }
    }
  }
  return picture;
}

// Plane levels expected for one colour, saturations on a scale of 0 to 255. For {200, 150, 100}
// the HSV saturation is 255 * 100 / 200 = 127.5, rounded to 128; the HLS one is 255 * 100 / (510 -
// 300) = 121.4, so 121; the hue is a twelfth of a turn, 21.3, so 21. Greys have no hue and are
// listed with 0. The HSV value has no field, as the test takes the largest channel.
struct Expected {
  Rgb colour;
  int hue;
  int hsvSaturation;
  int hlsLightness;
  int hlsSaturation;
};

// Hue in 256 steps a turn: red 0, yellow 43, green 85, cyan 128, blue 171,
// magenta 213. Lightness is (max + min) / 2 rounded half up.
const Expected kTable[] = {
    {{0, 0, 0}, 0, 0, 0, 0},
    {{255, 255, 255}, 0, 0, 255, 0},
    {{128, 128, 128}, 0, 0, 128, 0},
    {{255, 0, 0}, 0, 255, 128, 255},
    {{255, 255, 0}, 43, 255, 128, 255},
    {{0, 255, 0}, 85, 255, 128, 255},
    {{0, 255, 255}, 128, 255, 128, 255},
    {{0, 0, 255}, 171, 255, 128, 255},
    {{255, 0, 255}, 213, 255, 128, 255},
    {{100, 50, 0}, 21, 255, 50, 255},
    {{200, 150, 100}, 21, 128, 150, 121},
    {{10, 20, 40}, 156, 191, 25, 153},
    {{30, 200, 10}, 81, 242, 105, 231},
};

TEST(ColorPlanesTest, PlanesAreGreyPicturesOfTheSourceSize) {
  Raster source(5, 3, 24);
  for (const ColorModel model : kModels) {
    for (const Raster& plane : ColorSeparate(source, model)) {
      EXPECT_EQ(plane.Width(), 5);
      EXPECT_EQ(plane.Height(), 3);
      EXPECT_EQ(plane.Bits(), 8);
      // With this palette an index is its own grey level, which lets the other tests compare
      // IndexAt with levels.
      EXPECT_EQ(plane.Palette(), GreyPalette(8));
    }
  }
}

TEST(ColorPlanesTest, HsvPlanesOfKnownColours) {
  std::vector<Rgb> colours;
  for (const Expected& e : kTable) colours.push_back(e.colour);
  const ColorPlanes planes = ColorSeparate(Row(colours), ColorModel::Hsv);
  for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
    const Rgb c = colours[static_cast<std::size_t>(i)];
    const Expected& e = kTable[i];
    EXPECT_EQ(planes[2].IndexAt(i, 0), std::max({c.r, c.g, c.b})) << "value of colour " << i;
    EXPECT_EQ(planes[1].IndexAt(i, 0), e.hsvSaturation) << "saturation of colour " << i;
    EXPECT_EQ(planes[0].IndexAt(i, 0), e.hue) << "hue of colour " << i;
  }
}

TEST(ColorPlanesTest, HlsPlanesOfKnownColours) {
  std::vector<Rgb> colours;
  for (const Expected& e : kTable) colours.push_back(e.colour);
  const ColorPlanes planes = ColorSeparate(Row(colours), ColorModel::Hls);
  for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
    const Expected& e = kTable[i];
    EXPECT_EQ(planes[0].IndexAt(i, 0), e.hue) << "hue of colour " << i;
    EXPECT_EQ(planes[1].IndexAt(i, 0), e.hlsLightness) << "lightness of colour " << i;
    EXPECT_EQ(planes[2].IndexAt(i, 0), e.hlsSaturation) << "saturation of colour " << i;
  }
}

TEST(ColorPlanesTest, ValuePlaneIsTheLargestChannelEverywhere) {
  const Raster grid = ColourGrid();
  const Raster value = ColorSeparate(grid, ColorModel::Hsv)[2];
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      const Rgb c = grid.At(x, y);
      ASSERT_EQ(value.IndexAt(x, y), std::max({c.r, c.g, c.b})) << x << "," << y;
    }
  }
}

TEST(ColorPlanesTest, ValuePlaneAloneEqualsTheSplitsThirdPlane) {
  Raster indexed(3, 1, 2);
  indexed.Palette() = {{10, 200, 30}, {90, 40, 60}, {0, 0, 255}, {7, 7, 7}};
  // Indices 1, 2 and 3 stand for largest channels of 90, 255 and 7, so taking the indices for
  // levels would fail.
  for (int x = 0; x < 3; ++x) indexed.SetIndex(x, 0, static_cast<std::uint8_t>(x + 1));
  for (const Raster& picture : {ColourGrid(), indexed}) {
    const Raster value = ValuePlane(picture);
    EXPECT_EQ(value.Bits(), 8);
    EXPECT_EQ(value, ColorSeparate(picture, ColorModel::Hsv)[2]);
  }
  EXPECT_TRUE(ValuePlane(Raster()).Empty());
}

TEST(ColorPlanesTest, IndexedSourceIsSplitThroughItsPalette) {
  Raster indexed(2, 1, 1);
  indexed.Palette() = {{10, 200, 30}, {90, 40, 60}};
  // Pixel 0 takes entry 1 and pixel 1 takes entry 0, so mixing up position and index gives the
  // colours in the wrong order.
  indexed.SetIndex(0, 0, 1);
  indexed.SetIndex(1, 0, 0);
  const Raster widened = Row({{90, 40, 60}, {10, 200, 30}});
  for (const ColorModel model : kModels) {
    EXPECT_EQ(ColorSeparate(indexed, model), ColorSeparate(widened, model));
  }
}

TEST(ColorPlanesTest, GreysRoundTripExactly) {
  std::vector<Rgb> greys;
  // For a grey the largest and smallest channel are equal, so saturation is 0 and the lightness (v
  // + v) / 2 is v without rounding; that is why no tolerance is needed.
  for (int v = 0; v < 256; ++v)
    greys.push_back(
        {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)});
  const Raster source = Row(greys);
  for (const ColorModel model : kModels) {
    EXPECT_EQ(ColorMerge(ColorSeparate(source, model), model), source) << static_cast<int>(model);
  }
}

TEST(ColorPlanesTest, ColoursRoundTripClosely) {
  // Only the middle channel depends on the hue, whose 256 steps a turn place
  // it within 3 levels for a fully saturated colour; lightness rounded to
  // whole levels moves the HLS colours by up to one level more. The largest
  // and the smallest channel come back exactly from HSV and within one level
  // from HLS.
  struct Bound {
    ColorModel model;
    int anyChannel;
    // Allowed error of the largest and of the smallest value in a pixel, whichever channels hold
    // them.
    int extremeChannels;
  };
  const Raster grid = ColourGrid();
  for (const Bound bound : {Bound{ColorModel::Hsv, 3, 0}, Bound{ColorModel::Hls, 4, 1}}) {
    const Raster back = ColorMerge(ColorSeparate(grid, bound.model), bound.model);
    ASSERT_EQ(back.Width(), grid.Width());
    ASSERT_EQ(back.Height(), grid.Height());
    double total = 0;
    for (int y = 0; y < grid.Height(); ++y) {
      for (int x = 0; x < grid.Width(); ++x) {
        const Rgb a = grid.At(x, y);
        const Rgb b = back.At(x, y);
        const int error = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        total += error;
        ASSERT_LE(error, bound.anyChannel)
            << "model " << static_cast<int>(bound.model) << " at " << x << "," << y;
        ASSERT_LE(std::abs(std::max({a.r, a.g, a.b}) - std::max({b.r, b.g, b.b})),
                  bound.extremeChannels)
            << "model " << static_cast<int>(bound.model) << " at " << x << "," << y;
        ASSERT_LE(std::abs(std::min({a.r, a.g, a.b}) - std::min({b.r, b.g, b.b})),
                  bound.extremeChannels)
            << "model " << static_cast<int>(bound.model) << " at " << x << "," << y;
      }
    }
    // A pixel may be off by up to 3 or 4 levels, but the errors of all 140608 pixels must add up
    // to less than that number, which catches a drift the single bounds let through.
    EXPECT_LT(total / (static_cast<double>(grid.Width()) * grid.Height()), 1.0)
        << "mean error, model " << static_cast<int>(bound.model);
  }
}

TEST(ColorPlanesTest, EditedPlaneChangesOnlyItsQuantity) {
  // Raising the HLS lightness plane of a grey ramp brightens the greys and
  // keeps them grey.
  const Raster source = Row({{10, 10, 10}, {100, 100, 100}, {240, 240, 240}});
  ColorPlanes planes = ColorSeparate(source, ColorModel::Hls);
  // The highest lightness becomes 240 + 10 = 250, so the cast to 8 bits does not wrap.
  for (int x = 0; x < 3; ++x)
    planes[1].SetIndex(x, 0, static_cast<std::uint8_t>(planes[1].IndexAt(x, 0) + 10));
  const Raster out = ColorMerge(planes, ColorModel::Hls);
  EXPECT_EQ(out.At(0, 0), (Rgb{20, 20, 20}));
  EXPECT_EQ(out.At(1, 0), (Rgb{110, 110, 110}));
  EXPECT_EQ(out.At(2, 0), (Rgb{250, 250, 250}));
}

TEST(ColorPlanesTest, MergeReadsPlanesAsGreyLevels) {
  // A plane with a palette other than the identity greys is read through it.
  const Raster source = Row({{200, 150, 100}});
  ColorPlanes planes = ColorSeparate(source, ColorModel::Hsv);
  const int value = planes[2].IndexAt(0, 0);
  planes[2].SetIndex(0, 0, 0);
  // The value 200 now lies in palette entry 0 and the pixel's index is 0; a merge that used the
  // index as the level would give black.
  planes[2].Palette()[0] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value),
                            static_cast<std::uint8_t>(value)};
  EXPECT_EQ(ColorMerge(planes, ColorModel::Hsv),
            ColorMerge(ColorSeparate(source, ColorModel::Hsv), ColorModel::Hsv));
}

TEST(ColorPlanesTest, MismatchedOrEmptyPlanesGiveEmptyPicture) {
  ColorPlanes planes = ColorSeparate(Raster(4, 4, 24), ColorModel::Hsv);
  ColorPlanes wider = planes;
  // Each of the three sets has a different plane that does not fit, by width, by height or by
  // being empty, so comparing just two of the planes would not be enough.
  wider[1] = Raster(5, 4, 8);
  ColorPlanes taller = planes;
  taller[2] = Raster(4, 3, 8);
  ColorPlanes missing = planes;
  missing[0] = Raster();
  for (const ColorPlanes& p : {wider, taller, missing})
    EXPECT_TRUE(ColorMerge(p, ColorModel::Hsv).Empty());
  EXPECT_TRUE(ColorMerge(ColorPlanes{}, ColorModel::Hls).Empty());
  for (const Raster& plane : ColorSeparate(Raster(), ColorModel::Hls)) EXPECT_TRUE(plane.Empty());
}

}  // namespace
}  // namespace dw
