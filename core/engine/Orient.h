#pragma once

#include "core/engine/Raster.h"

namespace dw {

// The orientation a camera records (EXIF and TIFF tag 274), named by what a
// viewer does to the stored picture to show it.
enum Orientation : int {
  kOrientationNormal = 1,
  kOrientationMirror = 2,       // left and right swapped
  kOrientationHalfTurn = 3,     // turned a half turn
  kOrientationFlip = 4,         // top and bottom swapped
  kOrientationTranspose = 5,    // rows made columns: mirrored, then a quarter turn anticlockwise
  kOrientationQuarterTurn = 6,  // turned a quarter turn clockwise
  kOrientationTransverse = 7,   // mirrored, then a quarter turn clockwise
  kOrientationQuarterTurnBack = 8,  // turned a quarter turn anticlockwise
};

// The picture as viewers show a picture stored with `orientation`: mirrored
// or turned by quarter turns, palette kept. Any value other than 2..8 gives
// the picture unchanged.
Raster Orient(Raster picture, int orientation);

}  // namespace dw
