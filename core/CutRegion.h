#pragma once

#include <span>

#include "core/Scaling.h"
#include "core/engine/Raster.h"

namespace dw {

// A region of a picture in fractional pixels, (left, top)-(right, bottom).
struct Region {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// Cuts `region` out of `source` straight to width x height dots: each dot
// takes the source pixel under its centre in the region, so a region that
// moves by a fraction of a pixel moves its dots by that fraction, and the
// region is never copied whole first. With whole-pixel corners this is what
// CutArea gives for the same rectangle. Parts of the region outside the source
// stay black. The result is 24-bit; a region without width or height, an
// empty source or a size Raster refuses gives an empty picture. Scaled by
// area, each dot averages the part of the region it covers instead.
Raster CutRegion(const Raster& source, const Region& region, int width, int height,
                 Scaling scaling = Scaling::kNearest);

// A 24-bit picture of columns.size() x rows.size() dots, dot (x, y) the
// source pixel at (columns[x], rows[y]), black where either is -1. The size
// must be one Raster takes.
Raster PickPixels(const Raster& source, std::span<const int> columns, std::span<const int> rows);

}  // namespace dw
