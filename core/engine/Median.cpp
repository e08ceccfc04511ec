#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/engine/EffectChannels.h"
#include "core/engine/Effects.h"

namespace dw {

namespace {

constexpr int kMaxSize = 255;

// Sixteen channel bytes worked at once. The build's optimisation level does
// not vectorise the 3 x 3 loops by itself, and the effects page runs them on
// every frame of an animation; GCC and Clang turn these into SIMD min / max.
using Lanes = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Lanes);

Lanes Load(const std::uint8_t* p) {
  Lanes v;
  std::memcpy(&v, p, kLanes);
  return v;
}

void Store(std::uint8_t* p, Lanes v) { std::memcpy(p, &v, kLanes); }

Lanes Min(Lanes a, Lanes b) { return a < b ? a : b; }
Lanes Max(Lanes a, Lanes b) { return a < b ? b : a; }
Lanes Median3(Lanes a, Lanes b, Lanes c) { return Max(Min(a, b), Min(Max(a, b), c)); }

std::size_t RoundUp(std::size_t n) { return (n + kLanes - 1) / kLanes * kLanes; }

// The 3 x 3 median. Each column of three is sorted once; the median of the
// nine is then the median of the largest low, the middle middle and the
// smallest high of three neighbouring columns. Rows are worked as channel
// bytes, whose neighbours in x lie `channels` bytes away.
void Median3x3(const Raster& work, Raster& result) {
  const int height = work.Height();
  const std::size_t channels = work.BytesPerPixel();
  const std::size_t rowBytes = work.Width() * channels;
  // Whole groups of lanes: the output of a row, and the columns it reads.
  const std::size_t outBytes = RoundUp(rowBytes);
  const std::size_t columnBytes = RoundUp(outBytes + 2 * channels);
  // Each row with its edge pixel repeated on both sides, then the column
  // sorts of one row and its output.
  std::vector<std::uint8_t> buffer(columnBytes * (height + 3) + outBytes);
  std::uint8_t* padded = buffer.data();
  std::uint8_t* low = padded + columnBytes * height;
  std::uint8_t* middle = low + columnBytes;
  std::uint8_t* high = middle + columnBytes;
  std::uint8_t* out = high + columnBytes;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = work.Row(y);
    std::uint8_t* target = padded + columnBytes * y;
    std::memcpy(target, row, channels);
    std::memcpy(target + channels, row, rowBytes);
    std::memcpy(target + channels + rowBytes, row + rowBytes - channels, channels);
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* above = padded + columnBytes * std::max(y - 1, 0);
    const std::uint8_t* here = padded + columnBytes * y;
    const std::uint8_t* below = padded + columnBytes * std::min(y + 1, height - 1);
    for (std::size_t i = 0; i < columnBytes; i += kLanes) {
      const Lanes a = Load(above + i);
      const Lanes b = Load(here + i);
      const Lanes c = Load(below + i);
      Store(low + i, Min(a, Min(b, c)));
      Store(middle + i, Median3(a, b, c));
      Store(high + i, Max(a, Max(b, c)));
    }
    for (std::size_t i = 0; i < outBytes; i += kLanes) {
      const std::size_t j = i + channels;
      const std::size_t k = i + 2 * channels;
      const Lanes lows = Max(Load(low + i), Max(Load(low + j), Load(low + k)));
      const Lanes middles = Median3(Load(middle + i), Load(middle + j), Load(middle + k));
      const Lanes highs = Min(Load(high + i), Min(Load(high + j), Load(high + k)));
      Store(out + i, Median3(lows, middles, highs));
    }
    std::memcpy(result.Row(y), out, rowBytes);
  }
}

// Any odd size: a histogram of the window, slid along each row.
void MedianBySliding(const Raster& work, int size, Raster& result) {
  const int width = work.Width();
  const int height = work.Height();
  const int channels = work.BytesPerPixel();
  const int radius = size / 2;
  const int rank = size * size / 2;
  std::vector<const std::uint8_t*> rows(size);
  for (int c = 0; c < channels; ++c) {
    for (int y = 0; y < height; ++y) {
      for (int i = 0; i < size; ++i) rows[i] = work.Row(std::clamp(y - radius + i, 0, height - 1));
      std::array<int, 256> histogram{};
      const auto addColumn = [&](int x, int step) {
        const int offset = std::clamp(x, 0, width - 1) * channels + c;
        for (const std::uint8_t* row : rows) histogram[row[offset]] += step;
      };
      for (int x = -radius; x <= radius; ++x) addColumn(x, 1);
      std::uint8_t* out = result.Row(y);
      for (int x = 0; x < width; ++x) {
        if (x > 0) {
          addColumn(x - 1 - radius, -1);
          addColumn(x + radius, 1);
        }
        int value = 0;
        for (int below = histogram[0]; below <= rank; below += histogram[value]) ++value;
        out[x * channels + c] = static_cast<std::uint8_t>(value);
      }
    }
  }
}

}  // namespace

Raster Median(const Raster& source, int size) {
  if (size < 2 || source.Empty()) return source;
  size = std::min(size | 1, kMaxSize);
  const Raster work = ChannelCopy(source);
  Raster result = work;
  if (size == 3) {
    Median3x3(work, result);
  } else {
    MedianBySliding(work, size, result);
  }
  return result;
}

}  // namespace dw
