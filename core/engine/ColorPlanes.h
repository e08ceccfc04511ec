#pragma once

#include <array>

#include "core/engine/Raster.h"

namespace dw {

// Colour models of the engine's plane split.
enum class ColorModel {
  Hsv = 2,  // planes: hue, saturation, value (= max of R, G, B)
  Hls = 3,  // planes: hue, lightness, saturation
};

// Three 8-bit grey pictures, the planes of one colour picture.
using ColorPlanes = std::array<Raster, 3>;

// Splits a picture (any depth; indexed ones through their palette) into the
// model's three planes, each scaled to 0..255.
ColorPlanes ColorSeparate(const Raster& source, ColorModel model);

// Merges three planes of equal size back into a 24-bit picture.
// Returns an empty picture when the planes differ in size.
Raster ColorMerge(const ColorPlanes& planes, ColorModel model);

}  // namespace dw
