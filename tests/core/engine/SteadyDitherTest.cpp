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

// The plain diffusion of steady's kernel.
Raster Plain(const Raster& picture, const std::vector<Rgb>& palette) {
  return ColorRes(picture, 2, palette, SteadyLimits{}.kernel);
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

TEST(SteadyDither, WithoutAFittingReferenceItIsItsKernelsPlainDiffusion) {
  for (const Palette& palette : kPalettes) {
    SCOPED_TRACE(palette.name);
    const Raster picture = test::NoisyGradient(64, 24, 40);
    const Raster plain = Plain(picture, *palette.entries);
    const Raster wrongSize = Plain(test::NoisyGradient(63, 24, 40), *palette.entries);
    const Raster noPalette = picture;
    for (const Raster* reference : {static_cast<const Raster*>(nullptr), &wrongSize, &noPalette}) {
      EXPECT_EQ(Steady(picture, *palette.entries, reference ? *reference : Raster()), plain);
    }
  }
}

TEST(SteadyDither, ValuesAwayFromTheBandGivePlainDotsFrameAfterFrame) {
  for (const Palette& palette : kPalettes) {
    SCOPED_TRACE(palette.name);
    std::vector<Raster> pictures;
    for (unsigned seed = 1; seed <= 6; ++seed) {
      pictures.push_back(OnEntries(48, 20, *palette.entries, seed));
    }
    const std::vector<Raster> steady = SteadySequence(pictures, *palette.entries);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_EQ(steady[i], Plain(pictures[i], *palette.entries)) << "frame " << i;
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
    for (const Raster& frame : steady) EXPECT_EQ(frame, Plain(picture, *palette.entries));
  }
}

// Frame after frame of a still scene with fresh noise: plain dots shimmer,
// steady ones hold, and the tone stays.
TEST(SteadyDither, NoiseOnAStillSceneChangesFewDots) {
  std::vector<Raster> pictures;
  std::vector<Raster> plain;
  for (unsigned frame = 0; frame < 8; ++frame) {
    pictures.push_back(ValuePlane(test::NoisyStill(160, 54, frame)));
    plain.push_back(Plain(pictures.back(), kFourGreys));
  }
  const std::vector<Raster> steady = SteadySequence(pictures, kFourGreys);
  EXPECT_LT(ChangedDots(steady) * 10, ChangedDots(plain));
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

constexpr int kBand = SteadyLimits{}.band;

// A 9 x 9 picture of `around` with `centre` in the middle, and a reference
// of `aroundEntry` with `centreEntry` in the middle: the pixels before the
// centre leave no error, and the reference shows the picture's tone around
// it as long as the picture around lies on `aroundEntry`.
struct Scene {
  Raster picture;
  Raster reference;
};
Scene Centred(Rgb around, Rgb centre, std::uint8_t aroundEntry, std::uint8_t centreEntry,
              int bits = 2) {
  Scene scene{test::PlainPicture(9, 9, around), Raster(9, 9, bits)};
  scene.picture.Set(4, 4, centre);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) scene.reference.SetIndex(x, y, aroundEntry);
  }
  scene.reference.SetIndex(4, 4, centreEntry);
  return scene;
}

Rgb GreyOf(int level) {
  const auto v = static_cast<std::uint8_t>(level);
  return {v, v, v};
}

Rgb Red(int level) { return {static_cast<std::uint8_t>(level), 0, 0}; }

// The centre's entry kept against the nearest one at both edges of the
// band. The greys are 85 apart with boundaries halfway (127.5 between 1 and
// 2); the colours' red entry lies 170 from black with the boundary at red
// 85.
TEST(SteadyDither, ADotKeepsItsEntryWithinTheBandOfTheBoundary) {
  const Rgb grey1 = GreyOf(85);
  const Rgb black{0, 0, 0};
  struct Case {
    const char* name;
    Scene scene;
    const std::vector<Rgb>* palette;
    int entry;
  };
  const Case cases[] = {
      {"up, inside the band", Centred(grey1, GreyOf(127 + kBand), 1, 1), &kFourGreys, 1},
      {"up, past the band", Centred(grey1, GreyOf(128 + kBand), 1, 1), &kFourGreys, 2},
      {"down, inside the band", Centred(grey1, GreyOf(128 - kBand), 1, 2), &kFourGreys, 2},
      {"down, past the band", Centred(grey1, GreyOf(127 - kBand), 1, 2), &kFourGreys, 1},
      {"two levels away", Centred(grey1, GreyOf(128), 1, 0), &kFourGreys, 2},
      {"index outside the palette", Centred(grey1, GreyOf(127 + kBand), 1, 9, 4), &kFourGreys, 2},
      {"colour inside the band", Centred(black, Red(85 + kBand), 0, 0), &kColours, 0},
      {"colour past the band", Centred(black, Red(86 + kBand), 0, 0), &kColours, 1},
  };
  for (const Case& c : cases) {
    const Raster reduced = Steady(c.scene.picture, *c.palette, c.scene.reference);
    ASSERT_EQ(reduced.Width(), 9) << c.name;
    EXPECT_EQ(reduced.IndexAt(4, 4), c.entry) << c.name;
  }
}

// Where the picture's tone has moved away from what the reference shows,
// the dots follow the picture: the centre lies within the band of its
// reference entry, but the picture around it is a level above the
// reference's.
TEST(SteadyDither, WhereThePictureMovedFromTheReferenceNothingIsKept) {
  const Rgb centre = GreyOf(127 + kBand);
  EXPECT_EQ(Steady(Centred(GreyOf(85), centre, 1, 1).picture, kFourGreys,
                   Centred(GreyOf(85), centre, 1, 1).reference)
                .IndexAt(4, 4),
            1);
  const Scene moved = Centred(GreyOf(170), centre, 1, 1);
  const Raster reduced = Steady(moved.picture, kFourGreys, moved.reference);
  EXPECT_EQ(reduced, Plain(moved.picture, kFourGreys));
  EXPECT_EQ(reduced.IndexAt(4, 4), 2);
}

// The centre is kept at 85, 42 + band below its value; that error, passed
// on, lifts the next pixel past the boundary, where the plain 170 for the
// centre would have pushed it down. The next pixel's reference, 255, lies
// too far to be kept.
TEST(SteadyDither, TheKeptEntrysErrorIsDiffused) {
  Scene scene = Centred(GreyOf(85), GreyOf(127 + kBand), 1, 1);
  scene.picture.Set(5, 4, GreyOf(120));
  scene.reference.SetIndex(5, 4, 3);
  const Raster reduced = Steady(scene.picture, kFourGreys, scene.reference);
  EXPECT_EQ(reduced.IndexAt(4, 4), 1);
  EXPECT_EQ(reduced.IndexAt(5, 4), 2);
  const Raster plain = Plain(scene.picture, kFourGreys);
  EXPECT_EQ(plain.IndexAt(4, 4), 2);
  EXPECT_EQ(plain.IndexAt(5, 4), 1);
}

}  // namespace
}  // namespace dw
