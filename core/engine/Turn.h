#pragma once

#include "core/engine/Raster.h"

namespace dw {

// A lossless quarter turn or mirror of a picture, one of the eight ways a
// picture can be laid on its axes: the axes swapped first (pixel (x, y)
// goes to (y, x)), then mirrored left to right, then top to bottom.
struct PictureTurn {
  bool transpose = false;
  bool mirror = false;
  bool flip = false;

  bool None() const { return !transpose && !mirror && !flip; }
  friend bool operator==(const PictureTurn&, const PictureTurn&) = default;
};

// The picture turned; its own copy when the turn is none. Indexed pictures
// keep their palette.
Raster Turned(const Raster& picture, PictureTurn turn);

}  // namespace dw
