#pragma once

#include <cstdint>
#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// Finds the palette entry nearest to a colour by squared RGB distance; on a
// tie the lower index wins. An all-grey palette is answered from a table
// indexed by R + G + B, which gives the exact answer for that case; other
// palettes are searched and the answers kept in a small cache.
class NearestColor {
 public:
  // `palette` holds 1 to 256 entries.
  explicit NearestColor(const std::vector<Rgb>& palette);

  std::uint8_t Find(int r, int g, int b) {
    return grey_ ? bySum_[static_cast<std::size_t>(r + g + b)] : Search(r, g, b);
  }

 private:
  std::uint8_t Search(int r, int g, int b);

  std::vector<Rgb> palette_;
  bool grey_ = true;
  std::vector<std::uint8_t> bySum_;
  std::vector<std::uint32_t> cacheKeys_;
  std::vector<std::uint8_t> cacheIndexes_;
};

}  // namespace dw
