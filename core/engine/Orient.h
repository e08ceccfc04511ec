#pragma once

#include "core/engine/Raster.h"

namespace dw {

// The orientation a camera records (EXIF and TIFF tag 274): how the stored
// rows and columns lie on the scene.
enum Orientation : int {
  kOrientationNormal = 1,
  kOrientationMirrored = 2,     // left and right swapped
  kOrientationUpsideDown = 3,   // turned a half turn
  kOrientationFlipped = 4,      // top and bottom swapped
  kOrientationTransposed = 5,   // rows stored as columns
  kOrientationTurnedLeft = 6,   // shown a quarter turn clockwise
  kOrientationTransversed = 7,  // rows stored as columns, both ends swapped
  kOrientationTurnedRight = 8,  // shown a quarter turn anticlockwise
};

// The picture as viewers show a picture stored with `orientation`: mirrored
// or turned by quarter turns, palette kept. Any value other than 2..8 gives
// the picture unchanged.
Raster Orient(Raster picture, int orientation);

}  // namespace dw
