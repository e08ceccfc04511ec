/*
 * Builds test pictures from formulas and repeatable noise, and reduces pictures to single numbers
 * that tests can compare. The patterned colour builders hand a per-pixel function to RgbPicture,
 * which calls it row by row, left to right. Those that draw from a random generator rely on that
 * order to give the same picture again for the same seed.
 */
#include "tests/support/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace dw::test {

Raster BusyPicture(int width, int height, int low, int high, unsigned seed) {
  std::mt19937 random(seed);
  const int range = high - low + 1;
  return RgbPicture(width, height, [&](int x, int y) {
    // Half gradient, half noise, so the picture has both flat trends and
    // fine detail.
    const auto channel = [&](int gradient) {
      const int noise = static_cast<int>(random() % static_cast<unsigned>(range));
      // Both terms lie in 0..range-1, so half their sum does too and the result stays within
      // low..high: for 100..109 the largest is 100 + (9 + 9) / 2 = 109. This needs low <= high.
      return static_cast<std::uint8_t>(low + (gradient % range + noise) / 2);
    };
    // Braces evaluate the three calls left to right, which fixes the channel each random draw goes
    // to.
    return Rgb{channel(x * 7 + y * 3), channel(x * 2 + y * 11), channel((x ^ y) * 5)};
  });
}

Raster NoisyGradient(int width, int height, int noise) {
  const auto hash = [](int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ static_cast<std::uint32_t>(y) * 0x85EBCA77U;
    h ^= h >> 15;
    h *= 0x2C1B3C6DU;
    return h ^ (h >> 12);
  };
  return RgbPicture(width, height, [&](int x, int y) {
    const std::uint32_t h = hash(x, y);
    const auto channel = [&](int base, int shift) {
      // Scales one hash byte to -noise..noise: with noise 3, byte 0 gives -3 and byte 255 gives
      // 255 * 7 / 256 - 3 = 3.
      const int offset = static_cast<int>((h >> shift) & 0xFF) * (2 * noise + 1) / 256 - noise;
      return static_cast<std::uint8_t>(std::clamp(base + offset, 0, 255));
    };
    // The mean of two 0..255 ramps; a side of one pixel divides by 1 instead of 0.
    const int base =
        (x * 255 / (width > 1 ? width - 1 : 1) + y * 255 / (height > 1 ? height - 1 : 1)) / 2;
    return Rgb{channel(base, 0), channel(255 - base, 8), channel(base / 2 + 64, 16)};
  });
}

Raster NoisyStill(int width, int height, unsigned frame) {
  std::mt19937 noise(frame + 1);
  return RgbPicture(width, height, [&](int x, int y) {
    const int base =
        (x * 255 / (width > 1 ? width - 1 : 1) + y * 255 / (height > 1 ? height - 1 : 1)) / 2;
    // One draw serves all three channels, so the pixel stays grey.
    const auto v =
        static_cast<std::uint8_t>(std::clamp(base + static_cast<int>(noise() % 5) - 2, 0, 255));
    return Rgb{v, v, v};
  });
}

Raster PlainPicture(int width, int height, Rgb colour) {
  Raster picture(width, height, 24);
  picture.Fill(colour);
  return picture;
}

Raster GreyPlane(int width, int height, const std::function<std::uint8_t(int, int)>& value) {
  Raster plane(width, height, 8);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) plane.SetIndex(x, y, value(x, y));
  }
  return plane;
}

Raster RgbPicture(int width, int height, const std::function<Rgb(int, int)>& value) {
  Raster picture(width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.Set(x, y, value(x, y));
  }
  return picture;
}

double Mean(const Raster& picture) {
  double sum = 0;
  for (std::size_t i = 0; i < picture.DataSize(); ++i) sum += picture.Data()[i];
  return sum / static_cast<double>(picture.DataSize());
}

double StandardDeviation(const Raster& picture) {
  const double mean = Mean(picture);
  double sum = 0;
  for (std::size_t i = 0; i < picture.DataSize(); ++i) {
    // Channels are pooled, so a plain picture of (0, 0, 255) has mean 85 and a deviation near 120,
    // not 0.
    const double d = picture.Data()[i] - mean;
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(picture.DataSize()));
}

std::int64_t NeighbourEnergy(const Raster& picture) {
  const int channels = picture.BytesPerPixel();
  std::int64_t energy = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.Row(y);
    for (int i = 0; i < picture.Width() * channels; ++i) {
      // Stepping by the channel count compares a channel with itself in the next pixel; the last
      // column and last row have no further neighbour.
      if (i + channels < picture.Width() * channels) energy += std::abs(row[i] - row[i + channels]);
      if (y + 1 < picture.Height()) energy += std::abs(row[i] - picture.Row(y + 1)[i]);
    }
  }
  return energy;
}

}  // namespace dw::test
