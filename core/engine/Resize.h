#pragma once

#include "core/engine/Raster.h"

namespace dw {

// The engine's plain resize (flags 0): every target pixel takes the source
// pixel it falls on, without resampling. Keeps depth and palette. A target
// size that Raster refuses, or an empty source, gives an empty picture.
Raster Resize(const Raster& source, int width, int height);

}  // namespace dw
