#include "core/engine/OrderedDither.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/engine/Quantizer.h"

namespace dw {

namespace {

constexpr std::size_t kSide = 8;
constexpr std::array<std::array<int, kSide>, kSide> kBayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// A matrix entry b stands for the threshold (b + 0.5) / 64 - 0.5, kept in
// 128ths as 2b - 63.
constexpr int kScaleShift = 7;
constexpr int kCentre = static_cast<int>(kSide * kSide) - 1;

int Channel(Rgb c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; }

// For each value of one channel the gap between the palette's levels that
// enclose it; values below the lowest or from the highest level up have no
// level to reach and are not moved.
std::array<int, 256> LevelGaps(const std::vector<Rgb>& palette, int channel) {
  std::array<bool, 256> present{};
  for (Rgb c : palette) present[static_cast<std::size_t>(Channel(c, channel))] = true;
  std::array<int, 256> gaps{};
  int below = -1;
  for (int level = 0; level < 256; ++level) {
    if (!present[static_cast<std::size_t>(level)]) continue;
    if (below >= 0) {
      std::fill(gaps.begin() + below, gaps.begin() + level, level - below);
    }
    below = level;
  }
  return gaps;
}

template <int N>
void Dither(const ChannelPlane& plane, const std::vector<Rgb>& palette, Raster& out) {
  Quantizer<N> quantizer(palette);
  std::array<std::array<int, 256>, N> gaps;
  for (int c = 0; c < N; ++c) gaps[static_cast<std::size_t>(c)] = LevelGaps(palette, c);
  const std::size_t width = static_cast<std::size_t>(plane.Width());
  for (int y = 0; y < plane.Height(); ++y) {
    std::array<int, kSide> thresholds;
    const auto& bayerRow = kBayer[static_cast<std::size_t>(y) % kSide];
    for (std::size_t i = 0; i < kSide; ++i) thresholds[i] = 2 * bayerRow[i] - kCentre;
    const std::uint8_t* in = plane.Row(y);
    std::uint8_t* o = out.Row(y);
    for (std::size_t x = 0; x < width; ++x) {
      const int threshold = thresholds[x % kSide];
      int v[N];
      for (int c = 0; c < N; ++c) {
        const int value = in[x * N + c];
        const int gap = gaps[static_cast<std::size_t>(c)][static_cast<std::size_t>(value)];
        // Arithmetic shift: the offset rounded half up.
        const int offset = (threshold * gap + (1 << (kScaleShift - 1))) >> kScaleShift;
        v[c] = std::clamp(value + offset, 0, 255);
      }
      o[x] = quantizer.Index(v);
    }
  }
}

}  // namespace

void OrderedDither(const ChannelPlane& plane, const std::vector<Rgb>& palette, Raster& out) {
  if (plane.Channels() == 1) {
    Dither<1>(plane, palette, out);
  } else {
    Dither<3>(plane, palette, out);
  }
}

}  // namespace dw
