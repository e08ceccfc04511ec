#pragma once

#include <cstdint>

#include "core/ColorLevels.h"
#include "core/engine/Raster.h"

namespace dw {

// One byte choosing a level per channel: bits 5-4 red, 3-2 green, 1-0 blue.
// Bits 7-6 carry nothing; a code read from a device file may still hold them.
using BackgroundColorCode = std::uint8_t;

// Every channel at its level 3: the full colour the program starts with.
inline constexpr BackgroundColorCode kFullBackgroundColorCode = 63;

// The three level numbers of a code, each 0..3.
struct BackgroundColorFields {
  int red = 0;
  int green = 0;
  int blue = 0;

  friend bool operator==(const BackgroundColorFields&, const BackgroundColorFields&) = default;
};

// red x 16 + green x 4 + blue; each field keeps its low 2 bits, so a field
// cannot spill into its neighbour.
BackgroundColorCode MakeBackgroundColorCode(int red, int green, int blue);
BackgroundColorFields FieldsOf(BackgroundColorCode code);
// The background colour: each channel's level chosen by its field.
Rgb BackgroundColor(const ColorLevels& levels, BackgroundColorCode code);

}  // namespace dw
