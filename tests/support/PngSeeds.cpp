#include "tests/support/PngSeeds.h"

namespace dw::test {

namespace {

// Samples spread over the values the depth allows.
std::vector<std::uint16_t> Walk(std::size_t count, int bitDepth) {
  const unsigned modulus = 1u << bitDepth;
  std::vector<std::uint16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<std::uint16_t>((i * 7919u + 3u) % modulus);
  }
  return samples;
}

}  // namespace

std::vector<std::pair<std::string, PngLayout>> PngSeeds() {
  PngLayout palette{5, 3, 3, 4, false, Walk(15, 2)};
  palette.palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  palette.paletteAlpha = {255, 128, 0};
  return {
      {"palette4_trns_5x3.png", palette},
      {"grey2_7x3.png", {7, 3, 0, 2, false, Walk(21, 2)}},
      {"rgb16_3x2.png", {3, 2, 2, 16, false, Walk(18, 16)}},
      {"grey_alpha16_2x2.png", {2, 2, 4, 16, false, Walk(8, 16)}},
      {"rgba8_interlaced_9x9.png", {9, 9, 6, 8, true, Walk(324, 8)}},
  };
}

}  // namespace dw::test
