#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/engine/NearestColor.h"
#include "core/engine/Raster.h"

namespace dw {

// The nearest palette entry of a pixel's N channel values (N = 1 for a
// grey picture against a grey palette, else 3), and for error diffusion the
// error per channel that the choice leaves.
template <int N>
class Quantizer;

template <>
class Quantizer<1> {
 public:
  explicit Quantizer(const std::vector<Rgb>& palette) {
    NearestColor nearest(palette);
    for (std::size_t v = 0; v < index_.size(); ++v) {
      const int level = static_cast<int>(v);
      index_[v] = nearest.Find(level, level, level);
      error_[v] = level - palette[index_[v]].r;
    }
  }
  std::uint8_t Index(const int* v) const { return index_[static_cast<std::size_t>(v[0])]; }
  // The entry and the error its choice leaves, read independently of each
  // other so that neither waits for the other.
  std::uint8_t Quantize(const int* v, int* error) const {
    error[0] = error_[static_cast<std::size_t>(v[0])];
    return Index(v);
  }

 private:
  std::array<std::uint8_t, 256> index_{};
  std::array<int, 256> error_{};
};

template <>
class Quantizer<3> {
 public:
  explicit Quantizer(const std::vector<Rgb>& palette) : nearest_(palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      channels_[i] = {palette[i].r, palette[i].g, palette[i].b};
    }
  }
  std::uint8_t Index(const int* v) { return nearest_.Find(v[0], v[1], v[2]); }
  std::uint8_t Quantize(const int* v, int* error) {
    const std::uint8_t index = Index(v);
    for (std::size_t c = 0; c < 3; ++c) error[c] = v[c] - channels_[index][c];
    return index;
  }

 private:
  NearestColor nearest_;
  std::array<std::array<int, 3>, 256> channels_{};
};

}  // namespace dw
