#pragma once

#include <vector>

#include "core/engine/ChannelPlane.h"
#include "core/engine/Dither.h"
#include "core/engine/Raster.h"

namespace dw {

// Error diffusion (Burkes, Jjn, FloydSteinberg or Sierra) of a plane to the palette; writes the entry
// indexes into `out`, a picture of the plane's size. The error of each
// channel is diffused on its own.
void ErrorDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette, Dither method,
                  Raster& out);

// When steady diffusion lets a pixel keep its entry in the frame before
// (moved with the picture): its value, error included, lies no more than
// `band` past the boundary between that entry and the nearest one, and the
// frame before still shows the picture's tone around it - over the square
// of `reach` pixels to each side, the mean difference between the frame
// before's entries and the picture's values is at most `tolerance` in every
// channel, so that where the picture changed (a fade, a thing that moved on
// its own) the dots follow it. In channel values; the program's choice,
// measured on the device levels (85 apart) over the four clips of
// bench/steady_dither.cpp (a still noisy scene, a pan, a fade-in, a moving
// box): of the limits swept, those that meet the goals on all four with the
// fewest dots changed where the picture came from on the pan. The kernel is
// the one whose plain diffusion gives the best tone there.
struct SteadyLimits {
  Dither kernel = Dither::Sierra;
  int band = 28;
  int reach = 3;
  int tolerance = 8;
};

// The kernel's diffusion in which a pixel keeps its entry in `reference`
// (the indexes of the frame before, into the same palette, moved with the
// picture) within the limits; the kept entry's error is diffused as any
// other, and an index outside the palette keeps nothing. A reference
// without a palette or of another size than the plane gives the kernel's
// plain result.
void SteadyDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette,
                   const Raster& reference, const SteadyLimits& limits, Raster& out);

}  // namespace dw
