#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/engine/EffectChannels.h"
#include "core/engine/Effects.h"

namespace dw {

namespace {

// 9 v - (sum of the 3 x 3 neighbourhood) lies within this of 0.
constexpr int kMaxDetail = 9 * 255;

// Rounds numerator / divisor to the nearest integer, halves away from zero.
int RoundedQuotient(int numerator, int divisor) {
  const int half = divisor / 2;
  return numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
}

}  // namespace

Raster Sharpen(const Raster& source, int level) {
  level = ClampLevel(level);
  if (level == 0 || source.Empty()) return source;
  // The amount a of the detail v - mean, in thousandths, and what it adds
  // for each detail 9 v - sum: a * (v - sum / 9).
  const int amount = level > 0 ? 2 * level : level;
  std::vector<int> change(2 * kMaxDetail + 1);
  for (int detail = -kMaxDetail; detail <= kMaxDetail; ++detail) {
    change[detail + kMaxDetail] = RoundedQuotient(amount * detail, 9000);
  }
  const Raster work = ChannelCopy(source);
  Raster result = work;
  const int height = work.Height();
  const std::size_t channels = work.BytesPerPixel();
  const std::size_t rowBytes = work.Width() * channels;
  // Three rows in turn, row r in slot r % 3: its channel bytes with the edge
  // pixel repeated on both sides, and the sums of three across.
  const std::size_t stride = rowBytes + 2 * channels;
  std::vector<std::uint8_t> padded(3 * stride);
  std::vector<int> across(3 * rowBytes);
  const auto prepare = [&](int row) {
    const std::size_t slot = row % 3;
    const std::uint8_t* from = work.Row(row);
    std::uint8_t* p = padded.data() + slot * stride;
    std::memcpy(p, from, channels);
    std::memcpy(p + channels, from, rowBytes);
    std::memcpy(p + channels + rowBytes, from + rowBytes - channels, channels);
    int* sums = across.data() + slot * rowBytes;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      sums[i] = p[i] + p[i + channels] + p[i + 2 * channels];
    }
  };
  prepare(0);
  for (int y = 0; y < height; ++y) {
    if (y + 1 < height) prepare(y + 1);
    const int* above = across.data() + std::max(y - 1, 0) % 3 * rowBytes;
    const int* here = across.data() + y % 3 * rowBytes;
    const int* below = across.data() + std::min(y + 1, height - 1) % 3 * rowBytes;
    const std::uint8_t* values = padded.data() + y % 3 * stride + channels;
    std::uint8_t* out = result.Row(y);
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const int v = values[i];
      const int sharpened = v + change[9 * v - (above[i] + here[i] + below[i]) + kMaxDetail];
      out[i] = static_cast<std::uint8_t>(std::clamp(sharpened, 0, 255));
    }
  }
  return result;
}

}  // namespace dw
