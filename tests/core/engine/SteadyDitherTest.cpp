#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/engine/ColorPlanes.h"
#include "core/engine/ColorRes.h"
#include "core/engine/ErrorDiffusion.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

const std::vector<Rgb> kFourGreys = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
// Not grey, so the three channels are diffused.
const std::vector<Rgb> kColours = {{0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {60, 60, 200}};

struct Palette {
  const char* name;
  const std::vector<Rgb>* entries;
};
const Palette kPalettes[] = {{"greys", &kFourGreys}, {"colours", &kColours}};

Raster Steady(const Raster& picture, const std::vector<Rgb>& palette, const Raster& reference) {
  return ColorRes(picture, 2, palette, Dither::Steady, reference);
}

Raster Burkes(const Raster& picture, const std::vector<Rgb>& palette) {
  return ColorRes(picture, 2, palette, Dither::Burkes);
}

// Every frame reduced against the steady result of the one before.
std::vector<Raster> SteadySequence(const std::vector<Raster>& pictures,
                                   const std::vector<Rgb>& palette) {
  std::vector<Raster> reduced;
  for (const Raster& picture : pictures) {
    reduced.push_back(Steady(picture, palette, reduced.empty() ? Raster() : reduced.back()));
  }
  return reduced;
}

int ChangedDots(const std::vector<Raster>& frames) {
  int changed = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    for (std::size_t p = 0; p < frames[i].DataSize(); ++p) {
      changed += frames[i].Data()[p] != frames[i - 1].Data()[p] ? 1 : 0;
    }
  }
  return changed;
}

// A picture whose every pixel is one of the palette's entries, picked at
// random: no error to diffuse, so every value lies on an entry, as far
// from any boundary as it can be.
Raster OnEntries(int width, int height, const std::vector<Rgb>& palette, unsigned seed) {
  std::mt19937 random(seed);
  return test::RgbPicture(width, height, [&](int, int) { return palette[random() % 4]; });
}

// A 24-bit picture of one row.
Raster Row(const std::vector<Rgb>& pixels) {
  Raster row(static_cast<int>(pixels.size()), 1, 24);
  for (std::size_t x = 0; x < pixels.size(); ++x) row.Set(static_cast<int>(x), 0, pixels[x]);
  return row;
}

Raster Grey(int level) {
  const auto v = static_cast<std::uint8_t>(level);
  return Row({{v, v, v}});
}

// A reference of one row holding `indexes`, at `bits` per pixel.
Raster Reference(const std::vector<std::uint8_t>& indexes, int bits = 2) {
  Raster reference(static_cast<int>(indexes.size()), 1, bits);
  for (std::size_t x = 0; x < indexes.size(); ++x) {
    reference.SetIndex(static_cast<int>(x), 0, indexes[x]);
  }
  return reference;
}

TEST(SteadyDither, WithoutAFittingReferenceItIsBurkes) {
  for (const Palette& palette : kPalettes) {
    SCOPED_TRACE(palette.name);
    const Raster picture = test::NoisyGradient(64, 24, 40);
    const Raster burkes = Burkes(picture, *palette.entries);
    const Raster wrongSize = Burkes(test::NoisyGradient(63, 24, 40), *palette.entries);
    const Raster noPalette = picture;
    for (const Raster* reference : {static_cast<const Raster*>(nullptr), &wrongSize, &noPalette}) {
      EXPECT_EQ(Steady(picture, *palette.entries, reference ? *reference : Raster()), burkes);
    }
  }
}

TEST(SteadyDither, ValuesAwayFromTheBandGiveBurkesDotsFrameAfterFrame) {
  for (const Palette& palette : kPalettes) {
    SCOPED_TRACE(palette.name);
    std::vector<Raster> pictures;
    for (unsigned seed = 1; seed <= 6; ++seed) {
      pictures.push_back(OnEntries(48, 20, *palette.entries, seed));
    }
    const std::vector<Raster> steady = SteadySequence(pictures, *palette.entries);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_EQ(steady[i], Burkes(pictures[i], *palette.entries)) << "frame " << i;
    }
    // Most dots change from frame to frame: the reference keeps none.
    EXPECT_GT(ChangedDots(steady), 5 * 48 * 20 / 2);
  }
}

TEST(SteadyDither, AnIdenticalFrameRepeatedKeepsItsDots) {
  for (const Palette& palette : kPalettes) {
    SCOPED_TRACE(palette.name);
    const Raster picture = test::NoisyGradient(160, 54, 30);
    const std::vector<Raster> steady =
        SteadySequence(std::vector<Raster>(5, picture), *palette.entries);
    for (const Raster& frame : steady) EXPECT_EQ(frame, Burkes(picture, *palette.entries));
  }
}

// Frame after frame of a still scene with fresh noise: Burkes' dots shimmer,
// steady ones hold, and the tone stays.
TEST(SteadyDither, NoiseOnAStillSceneChangesFewDots) {
  std::vector<Raster> pictures;
  std::vector<Raster> burkes;
  for (unsigned frame = 0; frame < 8; ++frame) {
    pictures.push_back(ValuePlane(test::NoisyStill(160, 54, frame)));
    burkes.push_back(Burkes(pictures.back(), kFourGreys));
  }
  const std::vector<Raster> steady = SteadySequence(pictures, kFourGreys);
  EXPECT_LT(ChangedDots(steady) * 10, ChangedDots(burkes));
  const auto mean = [](const Raster& frame) {
    double sum = 0;
    for (int y = 0; y < frame.Height(); ++y) {
      for (int x = 0; x < frame.Width(); ++x) sum += frame.At(x, y).r;
    }
    return sum / (frame.Width() * frame.Height());
  };
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_NEAR(mean(steady[i]), mean(pictures[i]), 1.0) << "frame " << i;
  }
}

// One pixel, so no error arrives: the kept entry against the nearest one at
// both edges of the band. The greys are 85 apart with boundaries halfway
// (127.5 between 1 and 2); the colours' red entry lies 170 from black with
// the boundary at red 85.
TEST(SteadyDither, ADotKeepsItsEntryWithinTheBandOfTheBoundary) {
  constexpr int kBand = kSteadyBand;
  const auto red = [](int r) { return Row({{static_cast<std::uint8_t>(r), 0, 0}}); };
  struct Case {
    const char* name;
    Raster picture;
    const std::vector<Rgb>* palette;
    Raster reference;
    int entry;
  };
  const Case cases[] = {
      {"up, inside the band", Grey(127 + kBand), &kFourGreys, Reference({1}), 1},
      {"up, past the band", Grey(128 + kBand), &kFourGreys, Reference({1}), 2},
      {"down, inside the band", Grey(128 - kBand), &kFourGreys, Reference({2}), 2},
      {"down, past the band", Grey(127 - kBand), &kFourGreys, Reference({2}), 1},
      {"two levels away", Grey(128), &kFourGreys, Reference({0}), 2},
      {"index outside the palette", Grey(127 + kBand), &kFourGreys, Reference({9}, 4), 2},
      {"colour inside the band", red(85 + kBand), &kColours, Reference({0}), 0},
      {"colour past the band", red(86 + kBand), &kColours, Reference({0}), 1},
  };
  for (const Case& c : cases) {
    const Raster reduced = ColorRes(c.picture, 2, *c.palette, Dither::Steady, c.reference);
    ASSERT_EQ(reduced.Width(), 1) << c.name;
    EXPECT_EQ(reduced.IndexAt(0, 0), c.entry) << c.name;
  }
}

// The first grey is kept at 85, 42 + band below its value; that error,
// passed on, lifts the second past the boundary, where Burkes' 170 for the
// first would have pushed it down. The second's reference, 255, lies too
// far to be kept.
TEST(SteadyDither, TheKeptEntrysErrorIsDiffused) {
  const auto v = static_cast<std::uint8_t>(127 + kSteadyBand);
  const Raster picture = Row({{v, v, v}, {120, 120, 120}});
  const Raster reduced = Steady(picture, kFourGreys, Reference({1, 3}));
  EXPECT_EQ(reduced.IndexAt(0, 0), 1);
  EXPECT_EQ(reduced.IndexAt(1, 0), 2);
  const Raster burkes = Burkes(picture, kFourGreys);
  EXPECT_EQ(burkes.IndexAt(0, 0), 2);
  EXPECT_EQ(burkes.IndexAt(1, 0), 1);
}

}  // namespace
}  // namespace dw
