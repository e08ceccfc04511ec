#include "core/engine/ErrorDiffusion.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "core/engine/Quantizer.h"
#include "core/engine/SteadyQuantizer.h"

namespace dw {

namespace {

// Every kernel fits two pixels to each side and two rows down.
constexpr int kReach = 2;
constexpr std::size_t kSpan = 2 * kReach + 1;
constexpr std::size_t kRows = 3;

// Weights by row (this one, the next, the one after) and by offset -2..+2
// from the pixel; on its own row a pixel passes error forward only.
using Kernel = std::array<std::array<int, kSpan>, kRows>;
constexpr Kernel kBurkes = {{{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {0, 0, 0, 0, 0}}};
constexpr int kBurkesDivisor = 32;
constexpr Kernel kJjn = {{{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}}};
constexpr int kJjnDivisor = 48;
constexpr Kernel kFloydSteinberg = {{{0, 0, 0, 7, 0}, {0, 3, 5, 1, 0}, {0, 0, 0, 0, 0}}};
constexpr int kFloydSteinbergDivisor = 16;
// Sierra's two-row-four "lite" kernel.
constexpr Kernel kSierra = {{{0, 0, 0, 2, 0}, {0, 1, 1, 0, 0}, {0, 0, 0, 0, 0}}};
constexpr int kSierraDivisor = 4;

// Runs `diffuse` with the kernel of an error-diffusion method and its
// divisor; Burkes' for any other method.
template <typename Run>
void WithKernel(Dither method, Run&& run) {
  switch (method) {
    case Dither::Jjn:
      return run.template operator()<kJjn, kJjnDivisor>();
    case Dither::FloydSteinberg:
      return run.template operator()<kFloydSteinberg, kFloydSteinbergDivisor>();
    case Dither::Sierra:
      return run.template operator()<kSierra, kSierraDivisor>();
    default:
      return run.template operator()<kBurkes, kBurkesDivisor>();
  }
}

// Rounds value / kDivisor half up without a branch on the sign, which noise
// would make unpredictable. The weights a pixel receives sum to the divisor
// and every error lies within ±255, so value + kBias * kDivisor stays
// positive.
template <int kDivisor>
int RoundedShare(int value) {
  constexpr int kBias = 256;
  return (value + kBias * kDivisor + kDivisor / 2) / kDivisor - kBias;
}

template <const Kernel& kKernel, std::size_t kRow, std::size_t kColumn, int N>
void SpreadTap(int* const* rows, std::size_t x, const int* error) {
  constexpr int kWeight = kKernel[kRow][kColumn];
  if constexpr (kWeight != 0) {
    int* target = rows[kRow] + (x + kColumn) * N;
    for (int c = 0; c < N; ++c) target[c] += error[c] * kWeight;
  }
}

// The shares for the rows below; kTaps runs over the kernel from its second
// row on.
template <const Kernel& kKernel, int N, std::size_t... kTaps>
void SpreadBelow(int* const* rows, std::size_t x, const int* error, std::index_sequence<kTaps...>) {
  (SpreadTap<kKernel, 1 + kTaps / kSpan, kTaps % kSpan, N>(rows, x, error), ...);
}

// Reading order, left to right on every row. Error passed down is summed in
// three row buffers (this row and the next two) used in turn, padded at both
// ends so that shares falling outside the picture land in the padding and
// are dropped. Error for the next two pixels of the same row is carried in
// locals, which keeps memory out of the chain from one pixel to the next.
// `pick(y, x, v, error)` chooses the entry of the value v of pixel (x, y)
// and writes the error its choice leaves.
template <int N, const Kernel& kKernel, int kDivisor, typename Pick>
void Diffuse(const ChannelPlane& plane, Raster& out, Pick&& pick) {
  static_assert(kKernel[0][0] == 0 && kKernel[0][1] == 0 && kKernel[0][kReach] == 0,
                "a pixel passes error forward only");
  constexpr int kNext = kKernel[0][kReach + 1];
  constexpr int kAfterNext = kKernel[0][kReach + 2];
  const int width = plane.Width();
  const std::size_t stride = (static_cast<std::size_t>(width) + 2 * kReach) * N;
  std::vector<int> errors(kRows * stride, 0);
  for (int y = 0; y < plane.Height(); ++y) {
    int* rows[kRows];
    for (std::size_t r = 0; r < kRows; ++r) {
      rows[r] = errors.data() + ((static_cast<std::size_t>(y) + r) % kRows) * stride;
    }
    const std::uint8_t* in = plane.Row(y);
    std::uint8_t* o = out.Row(y);
    int next[N] = {};
    int afterNext[N] = {};
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      const int* fromAbove = rows[0] + (x + kReach) * N;
      int v[N];
      for (int c = 0; c < N; ++c) {
        const int share = RoundedShare<kDivisor>(fromAbove[c] + next[c]);
        v[c] = std::clamp(in[x * N + c] + share, 0, 255);
      }
      int error[N];
      o[x] = pick(y, x, v, error);
      for (int c = 0; c < N; ++c) {
        next[c] = afterNext[c] + error[c] * kNext;
        afterNext[c] = error[c] * kAfterNext;
      }
      SpreadBelow<kKernel, N>(rows, x, error, std::make_index_sequence<(kRows - 1) * kSpan>{});
    }
    std::fill_n(rows[0], stride, 0);
  }
}

template <int N>
void DiffuseWith(const ChannelPlane& plane, const std::vector<Rgb>& palette, Dither method,
                 Raster& out) {
  Quantizer<N> quantizer(palette);
  const auto nearest = [&quantizer](int, std::size_t, const int* v, int* error) {
    return quantizer.Quantize(v, error);
  };
  WithKernel(method, [&]<const Kernel& kKernel, int kDivisor>() {
    Diffuse<N, kKernel, kDivisor>(plane, out, nearest);
  });
}

// Indexes of a picture of the plane's size.
bool FitsAsReference(const Raster& reference, const ChannelPlane& plane) {
  return reference.Indexed() && !reference.Empty() && reference.Width() == plane.Width() &&
         reference.Height() == plane.Height();
}

// Per pixel whether the reference still shows the picture's tone around it
// (SteadyLimits): box sums of the differences between the reference's
// entries and the picture's values, down the columns as the rows go by,
// then across each row, edges repeated. An index outside the palette shows
// black.
template <int N>
std::vector<std::uint8_t> ToneHolds(const ChannelPlane& plane, const std::vector<Rgb>& palette,
                                    const Raster& reference, int reach, int tolerance) {
  const int width = plane.Width();
  const int height = plane.Height();
  const auto w = static_cast<std::size_t>(width);
  std::array<int, 256 * N> shown{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int channels[3] = {palette[i].r, palette[i].g, palette[i].b};
    for (std::size_t c = 0; c < N; ++c) shown[i * N + c] = channels[c];
  }
  const auto row = [height](int y) { return std::clamp(y, 0, height - 1); };
  // Moves the column sums from the rows of `leaving` to those of `entering`
  // (-1: none leaves).
  const auto move = [&](int* column, int entering, int leaving) {
    const std::uint8_t* in = plane.Row(entering);
    const std::uint8_t* entries = reference.Row(entering);
    const std::uint8_t* outIn = plane.Row(std::max(leaving, 0));
    const std::uint8_t* outEntries = reference.Row(std::max(leaving, 0));
    const int out = leaving < 0 ? 0 : 1;
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t entry = entries[x] * std::size_t{N};
      const std::size_t outEntry = outEntries[x] * std::size_t{N};
      for (std::size_t c = 0; c < N; ++c) {
        column[x * N + c] +=
            shown[entry + c] - in[x * N + c] - out * (shown[outEntry + c] - outIn[x * N + c]);
      }
    }
  };
  const auto r = static_cast<std::size_t>(reach);
  // The column sums of one row, with `reach` copies of the edge columns on
  // either side and a spare one for the last step of the sliding sum.
  std::vector<int> padded((w + 2 * r + 1) * N, 0);
  int* column = padded.data() + r * N;
  for (int k = -reach; k <= reach; ++k) move(column, row(k), -1);
  const int limit = tolerance * (2 * reach + 1) * (2 * reach + 1);
  std::vector<std::uint8_t> holds(w * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (std::size_t k = 0; k < r; ++k) {
      for (std::size_t c = 0; c < N; ++c) {
        padded[k * N + c] = column[c];
        padded[(r + w + k) * N + c] = column[(w - 1) * N + c];
      }
    }
    std::uint8_t* o = holds.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t c = 0; c < N; ++c) {
      int sum = 0;
      for (std::size_t k = 0; k < 2 * r + 1; ++k) sum += padded[k * N + c];
      for (std::size_t x = 0; x < w; ++x) {
        const auto near = static_cast<std::uint8_t>(std::abs(sum) <= limit);
        o[x] = c == 0 ? near : static_cast<std::uint8_t>(o[x] & near);
        sum += padded[(x + 2 * r + 1) * N + c] - padded[x * N + c];
      }
    }
    if (row(y + reach + 1) != row(y - reach)) move(column, row(y + reach + 1), row(y - reach));
  }
  return holds;
}

template <int N>
void DiffuseSteadily(const ChannelPlane& plane, const std::vector<Rgb>& palette,
                     const Raster& reference, const SteadyLimits& limits, Raster& out) {
  SteadyQuantizer<N> quantizer(palette, limits.band);
  const std::vector<std::uint8_t> holds =
      ToneHolds<N>(plane, palette, reference, limits.reach, limits.tolerance);
  // The reference is one byte a pixel without padding, as the holds are;
  // plain pointers keep them in registers across the writes of the result.
  const std::uint8_t* entries = reference.Data();
  const std::uint8_t* near = holds.data();
  const auto width = static_cast<std::size_t>(plane.Width());
  const auto pick = [&quantizer, entries, near, width](int y, std::size_t x, const int* v,
                                                       int* error) {
    const std::size_t at = static_cast<std::size_t>(y) * width + x;
    return quantizer.Quantize(v, near[at] != 0 ? entries[at] : kNoEntry, error);
  };
  WithKernel(limits.kernel, [&]<const Kernel& kKernel, int kDivisor>() {
    Diffuse<N, kKernel, kDivisor>(plane, out, pick);
  });
}

}  // namespace

void ErrorDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette, Dither method,
                  Raster& out) {
  if (plane.Channels() == 1) {
    DiffuseWith<1>(plane, palette, method, out);
  } else {
    DiffuseWith<3>(plane, palette, method, out);
  }
}

void SteadyDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette,
                   const Raster& reference, const SteadyLimits& limits, Raster& out) {
  if (!FitsAsReference(reference, plane)) {
    ErrorDiffuse(plane, palette, limits.kernel, out);
  } else if (plane.Channels() == 1) {
    DiffuseSteadily<1>(plane, palette, reference, limits, out);
  } else {
    DiffuseSteadily<3>(plane, palette, reference, limits, out);
  }
}

}  // namespace dw
