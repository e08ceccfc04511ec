#pragma once

#include "core/engine/Raster.h"

namespace dw {

// Picture effects. Each keeps the size and works each channel on its own:
// 24-bit pictures and 8-bit grey planes (8 bits with the grey palette, as
// ColorSeparate makes them) as they are, so a plane stays a plane; other
// indexed pictures are widened to 24 bits first. An empty picture stays empty.
//
// Levels run from -1000 to 1000 (others are clamped); 0 returns the picture
// unchanged, bit for bit. With t = |level| / 1000 each channel value v
// (0..255) becomes, rounded and clamped to 0..255:
//   Intensity  level > 0: v + (255 - v) * t / 2   (at 1000 halfway to white)
//              level < 0: v - v * t / 2           (at -1000 halfway to black)
//   Contrast   127.5 + (v - 127.5) * 4^(level / 1000)
//              (spread around mid-grey from a quarter to four times)
//   Sharpen    v + a * (v - m), m the mean of the 3 x 3 neighbourhood, with
//              a = 2t for level > 0 (unsharp masking) and a = -t for
//              level < 0 (at -1000 the plain 3 x 3 mean)
// Each is monotone in the level.
Raster Intensity(const Raster& source, int level);
Raster Contrast(const Raster& source, int level);
Raster Sharpen(const Raster& source, int level);
// 255 - v in every channel.
Raster Invert(const Raster& source);
// Median of each channel over a size x size neighbourhood; coordinates
// outside the picture are clamped to its edge. An even size counts as the
// next odd one, sizes above 255 count as 255, and sizes below 2 return the
// picture unchanged.
Raster Median(const Raster& source, int size);
// Histogram equalisation of each channel on its own: the lowest level that
// occurs becomes 0, the highest 255, and the order of levels is kept. A
// channel with a single level is left as it is.
Raster HistoEqualize(const Raster& source);

}  // namespace dw
