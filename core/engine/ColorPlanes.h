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
// model's three planes, each scaled to 0..255. Hue takes 256 steps a turn
// (0 red, 85 green, 171 blue); a grey has hue and saturation 0.
ColorPlanes ColorSeparate(const Raster& source, ColorModel model);

// Plane 2 of the HSV split alone, per pixel max(R, G, B), as an 8-bit grey
// picture: the one plane the device reduction needs, made without hue and
// saturation.
Raster ValuePlane(const Raster& source);

// Merges three planes of equal size back into a 24-bit picture. A plane's
// values are its grey levels (the red component, through the palette for
// indexed planes). Returns an empty picture when a plane is empty or the
// planes differ in size.
Raster ColorMerge(const ColorPlanes& planes, ColorModel model);

}  // namespace dw
