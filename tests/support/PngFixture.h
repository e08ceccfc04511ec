#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw::test {

// A text chunk: tEXt, zTXt or iTXt as `compression` says (PNG_TEXT_COMPRESSION_NONE,
// PNG_TEXT_COMPRESSION_zTXt, PNG_ITXT_COMPRESSION_NONE, PNG_ITXT_COMPRESSION_zTXt).
struct PngText {
  int compression = -1;
  std::string key;
  std::string text;
};

// A PNG made in memory with libpng's own writer, for decoder tests.
struct PngLayout {
  int width = 1;
  int height = 1;
  int colorType = 2;  // PNG_COLOR_TYPE_*: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;
  // Samples row by row, one value a channel (already at bitDepth: 0..2^bitDepth-1).
  std::vector<std::uint16_t> samples{};
  // Palette as RGB triples, and per-entry alpha (tRNS) for palette pictures.
  std::vector<std::uint8_t> palette{};
  std::vector<std::uint8_t> paletteAlpha{};
  // The one transparent colour (tRNS) of a grey (one value) or RGB (three)
  // picture, at bitDepth.
  std::vector<std::uint16_t> transparent{};
  // Written before the picture data.
  std::vector<PngText> texts{};
};

std::vector<std::uint8_t> MakePng(const PngLayout& layout);

}  // namespace dw::test
