#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/engine/Quantizer.h"
#include "core/engine/Raster.h"

namespace dw {

// Whether a pixel keeps entry `kept` rather than take its nearest entry: its
// value lies no more than `band` past the boundary between the two, the
// plane halfway between them. `keptSquared` and `nearestSquared` are the
// squared distances from the value to the two entries, `gap` the distance
// between the entries (whole for one channel, where all is exact); the
// difference of the first two over twice the gap is the value's distance
// past that boundary.
template <typename Gap>
bool KeepsEntry(int keptSquared, int nearestSquared, Gap gap, int band) {
  return keptSquared - nearestSquared <= 2 * band * gap;
}

// The entry a pixel takes in steady error diffusion and the error per
// channel its choice leaves: the nearest entry, unless the pixel's entry in
// the reference picture lies within the band of its value (KeepsEntry).
// A reference index outside the palette, kNoEntry among them, keeps
// nothing.
template <int N>
class SteadyQuantizer;

inline constexpr std::size_t kNoEntry = 256;

// Answered from a table of every value for every reference entry, so that
// the choice costs one look-up whatever the noise.
template <>
class SteadyQuantizer<1> {
 public:
  SteadyQuantizer(const std::vector<Rgb>& palette, int band) : entries_(palette.size()) {
    // One row per entry, then a last row of the nearest entries for indexes
    // outside the palette; each entry's row is the last one where no value
    // lies within its band.
    index_.resize((entries_ + 1) * kValues);
    error_.resize(index_.size());
    const Quantizer<1> quantizer(palette);
    const auto nearest = index_.begin() + static_cast<std::ptrdiff_t>(entries_ * kValues);
    const auto nearestError = error_.begin() + static_cast<std::ptrdiff_t>(entries_ * kValues);
    for (int v = 0; v < static_cast<int>(kValues); ++v) {
      nearest[v] = quantizer.Index(&v);
      nearestError[v] = v - palette[nearest[v]].r;
    }
    for (std::size_t kept = 0; kept < entries_; ++kept) {
      const auto row = static_cast<std::ptrdiff_t>(kept * kValues);
      std::copy_n(nearest, kValues, index_.begin() + row);
      std::copy_n(nearestError, kValues, error_.begin() + row);
      const int keptLevel = palette[kept].r;
      for (int v = 0; v < static_cast<int>(kValues); ++v) {
        const int nearestLevel = palette[nearest[v]].r;
        if (KeepsEntry((v - keptLevel) * (v - keptLevel), (v - nearestLevel) * (v - nearestLevel),
                       std::abs(keptLevel - nearestLevel), band)) {
          index_[static_cast<std::size_t>(row + v)] = static_cast<std::uint8_t>(kept);
          error_[static_cast<std::size_t>(row + v)] = v - keptLevel;
        }
      }
    }
  }
  std::uint8_t Quantize(const int* v, std::size_t reference, int* error) const {
    const std::size_t at = std::min(reference, entries_) * kValues + static_cast<std::size_t>(v[0]);
    error[0] = error_[at];
    return index_[at];
  }

 private:
  static constexpr std::size_t kValues = 256;
  std::size_t entries_;
  std::vector<std::uint8_t> index_;
  std::vector<int> error_;
};

template <>
class SteadyQuantizer<3> {
 public:
  SteadyQuantizer(const std::vector<Rgb>& palette, int band)
      : nearest_(palette), entries_(palette.size()), band_(band) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      channels_[i] = {palette[i].r, palette[i].g, palette[i].b};
    }
  }
  std::uint8_t Quantize(const int* v, std::size_t reference, int* error) {
    std::uint8_t index = nearest_.Index(v);
    if (reference != index && reference < entries_ &&
        KeepsEntry(Squared(v, channels_[reference]), Squared(v, channels_[index]),
                   std::sqrt(Squared(channels_[reference].data(), channels_[index])), band_)) {
      index = static_cast<std::uint8_t>(reference);
    }
    for (std::size_t c = 0; c < 3; ++c) error[c] = v[c] - channels_[index][c];
    return index;
  }

 private:
  static int Squared(const int* v, const std::array<int, 3>& entry) {
    int sum = 0;
    for (std::size_t c = 0; c < 3; ++c) sum += (v[c] - entry[c]) * (v[c] - entry[c]);
    return sum;
  }

  Quantizer<3> nearest_;
  std::size_t entries_;
  int band_;
  std::array<std::array<int, 3>, 256> channels_{};
};

}  // namespace dw
