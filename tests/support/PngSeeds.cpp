/*
 * Lists small PNG layouts that between them cover the colour types, several bit depths,
 * interlacing, transparency and text chunks. Walk supplies the samples, and the entries hold
 * descriptions, not encoded bytes. Each sample count must equal width * height * channels, or
 * MakePng rejects the layout.
 */
#include "tests/support/PngSeeds.h"

#include <png.h>

namespace dw::test {

namespace {

// Samples spread over the values the depth allows.
std::vector<std::uint16_t> Walk(std::size_t count, int bitDepth) {
  const unsigned modulus = 1u << bitDepth;
  std::vector<std::uint16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The odd step reaches every value before repeating, as the modulus is a power of two: depth 2
    // gives 3, 2, 1, 0, 3 and so on.
    samples[i] = static_cast<std::uint16_t>((i * 7919u + 3u) % modulus);
  }
  return samples;
}

}  // namespace

std::vector<std::pair<std::string, PngLayout>> PngSeeds() {
  PngLayout palette{5, 3, 3, 4, false, Walk(15, 2)};
  palette.palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  palette.paletteAlpha = {255, 128, 0};
  // Fewer alpha entries than colours; interlaced, with passes of one column.
  PngLayout palette8{3, 9, 3, 8, true, Walk(27, 4)};
  // Sixteen colours suffice at 8 bits a sample, since the 4-bit walk keeps the indexes within
  // 0..15.
  for (int i = 0; i < 16; ++i) {
    const auto v = static_cast<std::uint8_t>(i * 17);
    palette8.palette.insert(palette8.palette.end(), {v, static_cast<std::uint8_t>(255 - v), v});
  }
  palette8.paletteAlpha = {0, 64, 192};
  PngLayout mono{9, 2, 3, 1, false, Walk(18, 1)};
  mono.palette = {10, 20, 30, 200, 210, 220};
  PngLayout greyKey{4, 3, 0, 16, false, Walk(12, 16)};
  // The key equals sample 5, 5 * 7919 + 3 = 39598, so exactly one pixel is transparent.
  greyKey.transparent = {Walk(12, 16)[5]};
  PngLayout rgbKey{3, 3, 2, 8, true, Walk(27, 8)};
  // The first pixel's three samples, 3, 242 and 225, form the key, so that pixel matches it.
  rgbKey.transparent = {Walk(27, 8)[0], Walk(27, 8)[1], Walk(27, 8)[2]};
  PngLayout texts{2, 2, 0, 8, false, Walk(4, 8)};
  texts.texts = {
      {PNG_TEXT_COMPRESSION_NONE, "Title", "dots"},
      {PNG_TEXT_COMPRESSION_zTXt, "Comment", std::string(200, 'z')},
      {PNG_ITXT_COMPRESSION_NONE, "Author", "\xe7\x82\xb9"},
      {PNG_ITXT_COMPRESSION_zTXt, "Description", std::string(100, 'i')},
  };
  return {
      {"palette4_trns_5x3.png", palette},
      {"palette8_short_trns_interlaced_3x9.png", palette8},
      {"palette1_9x2.png", mono},
      {"grey2_7x3.png", {7, 3, 0, 2, false, Walk(21, 2)}},
      {"grey1_interlaced_5x5.png", {5, 5, 0, 1, true, Walk(25, 1)}},
      {"grey16_trns_4x3.png", greyKey},
      {"rgb16_3x2.png", {3, 2, 2, 16, false, Walk(18, 16)}},
      {"rgb8_trns_interlaced_3x3.png", rgbKey},
      {"grey_alpha16_2x2.png", {2, 2, 4, 16, false, Walk(8, 16)}},
      {"rgba8_interlaced_9x9.png", {9, 9, 6, 8, true, Walk(324, 8)}},
      {"rgba16_interlaced_3x3.png", {3, 3, 6, 16, true, Walk(36, 16)}},
      {"grey8_texts_2x2.png", texts},
  };
}

}  // namespace dw::test
