#pragma once

#include "core/CropArea.h"
#include "core/engine/Raster.h"

namespace dw {

// The zoom (percent) at which `area` is cut. Interpolating, step n of t lies
// between the start and end areas' zooms (integer division truncating
// toward zero); with n or t zero the area's own zoom holds. Otherwise the
// zoom chosen in the scale list, `scaleZoom`, holds.
int CutAreaZoom(const CropArea& area, const CropArea& start, const CropArea& end, int n, int t,
                bool interpolate, int scaleZoom);

// The part of a picture an area covers: its corner and size in picture
// pixels.
struct AreaInPicture {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where `area`, held in view pixels at `zoom` (more than 0), lies on the
// picture, as CutArea cuts it: corners divided by zoom / 100 in single
// precision, the corner and the size each truncated toward zero.
AreaInPicture PictureRegionOf(const CropArea& area, int zoom);

// Cuts `area`, held in view pixels at `zoom`, out of `source` and scales it
// without resampling to width x height dots. The result is 24-bit; parts of
// the area outside the source stay black. An empty area, an empty source or
// a zoom of 0 or less gives an empty picture.
Raster CutArea(const CropArea& area, int zoom, const Raster& source, int width, int height);

}  // namespace dw
