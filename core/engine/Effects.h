#pragma once

#include "core/engine/Raster.h"

namespace dw {

// Picture effects. Each keeps the size; 24-bit pictures are worked per
// channel, indexed ones are widened to 24 bits first except where noted.
// A level of 0 returns the picture unchanged.

// Brightness, level -1000..1000 (clamped).
Raster Intensity(const Raster& source, int level);
// Contrast around mid-grey, level -1000..1000 (clamped).
Raster Contrast(const Raster& source, int level);
// Sharpening for positive levels, softening for negative ones, -1000..1000.
Raster Sharpen(const Raster& source, int level);
Raster Invert(const Raster& source);
// Median of each channel over a size x size neighbourhood (odd size).
Raster Median(const Raster& source, int size);
// Histogram equalisation; an 8-bit grey plane stays an 8-bit plane.
Raster HistoEqualize(const Raster& source);

}  // namespace dw
