#pragma once

#include <cstdint>
#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// Frames of one size over one palette of at most 256 colours, as an
// animated GIF holds them.
struct SharedPaletteFrames {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
  // Per frame, one palette index a pixel, row by row.
  std::vector<std::vector<std::uint8_t>> indexes;
};

// Gives the frames one palette. Indexed frames whose palettes hold at most
// 256 colours together keep their colours exactly; otherwise the colours of
// all frames are cut by median cut on a 15-bit histogram into at most 256
// boxes, each pixel taking its box's mean colour. No frames, or frames of
// different sizes, give an empty result.
SharedPaletteFrames ToSharedPalette(const std::vector<Raster>& frames);

}  // namespace dw
