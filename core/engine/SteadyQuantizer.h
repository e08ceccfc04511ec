#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/engine/Quantizer.h"
#include "core/engine/Raster.h"

namespace dw {

// Whether a pixel keeps entry `kept` rather than take its nearest entry: its
// value lies no more than `band` past the boundary between the two, the
// plane halfway between them. `keptSquared` and `nearestSquared` are the
// squared distances from the value to the two entries, `gapSquared` the one
// between the entries; the difference of the first two over twice the gap
// is the value's distance past that boundary.
inline bool KeepsEntry(int keptSquared, int nearestSquared, int gapSquared, int band) {
  return keptSquared - nearestSquared <= 2.0 * band * std::sqrt(static_cast<double>(gapSquared));
}

// The entry a pixel takes in steady error diffusion and the error per
// channel its choice leaves: the nearest entry, unless the pixel's entry in
// the reference picture lies within the band of its value (KeepsEntry).
// A reference index outside the palette keeps nothing.
template <int N>
class SteadyQuantizer;

// Answered from a table of every value for every reference entry, so that
// the choice costs one look-up whatever the noise.
template <>
class SteadyQuantizer<1> {
 public:
  SteadyQuantizer(const std::vector<Rgb>& palette, int band) : entries_(palette.size()) {
    const Quantizer<1> nearest(palette);
    // One row per entry and a last row, of the nearest entries, for
    // indexes outside the palette.
    index_.resize((entries_ + 1) * kValues);
    error_.resize(index_.size());
    for (std::size_t kept = 0; kept <= entries_; ++kept) {
      for (int v = 0; v < static_cast<int>(kValues); ++v) {
        std::uint8_t index = nearest.Index(&v);
        if (kept < entries_) {
          const int keptLevel = palette[kept].r;
          const int nearestLevel = palette[index].r;
          const int gap = keptLevel - nearestLevel;
          if (KeepsEntry((v - keptLevel) * (v - keptLevel), (v - nearestLevel) * (v - nearestLevel),
                         gap * gap, band)) {
            index = static_cast<std::uint8_t>(kept);
          }
        }
        const std::size_t at = kept * kValues + static_cast<std::size_t>(v);
        index_[at] = index;
        error_[at] = v - palette[index].r;
      }
    }
  }
  std::uint8_t Quantize(const int* v, std::uint8_t reference, int* error) const {
    const std::size_t at =
        std::min<std::size_t>(reference, entries_) * kValues + static_cast<std::size_t>(v[0]);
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
  std::uint8_t Quantize(const int* v, std::uint8_t reference, int* error) {
    std::uint8_t index = nearest_.Index(v);
    if (reference != index && reference < entries_ &&
        KeepsEntry(Squared(v, channels_[reference]), Squared(v, channels_[index]),
                   Squared(channels_[reference].data(), channels_[index]), band_)) {
      index = reference;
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
