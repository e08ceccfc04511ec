#pragma once

#include <vector>

#include "core/engine/ChannelPlane.h"
#include "core/engine/Dither.h"
#include "core/engine/Raster.h"

namespace dw {

// Burkes or Jjn error diffusion of a plane to the palette; writes the entry
// indexes into `out`, a picture of the plane's size. The error of each
// channel is diffused on its own.
void ErrorDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette, Dither method,
                  Raster& out);

// When steady diffusion lets a pixel keep its entry in the frame before:
// its value, error included, lies no more than `band` past the boundary
// between that entry and the nearest one, and the frame before still shows
// the picture's tone around it - over the square of `reach` pixels to each
// side, the mean difference between the frame before's entries and the
// picture's values is at most `tolerance` in every channel, so that where
// the picture moved the dots follow it. In channel values; the program's
// choice, measured on the device levels (85 apart) over a still scene with
// sensor noise and a pan (bench/steady_dither.cpp): of the limits that keep
// the still scene's changed dots at most 2 % and both clips' tone within
// 0.5 dB of Burkes', those that change the fewest dots on the pan.
struct SteadyLimits {
  int band = 14;
  int reach = 3;
  int tolerance = 5;
};

// Burkes' diffusion in which a pixel keeps its entry in `reference` (the
// indexes of the frame before, into the same palette) within the limits;
// the kept entry's error is diffused as any other. A reference without a
// palette or of another size than the plane gives Burkes' result.
void SteadyDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette,
                   const Raster& reference, const SteadyLimits& limits, Raster& out);

}  // namespace dw
