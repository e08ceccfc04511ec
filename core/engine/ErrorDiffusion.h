#pragma once

#include <vector>

#include "core/engine/ChannelPlane.h"
#include "core/engine/ColorRes.h"
#include "core/engine/Raster.h"

namespace dw {

// Burkes or Jjn error diffusion of a plane to the palette; writes the entry
// indexes into `out`, a picture of the plane's size. The error of each
// channel is diffused on its own.
void ErrorDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette, Dither method,
                  Raster& out);

// The band of steady diffusion in the program, in channel values, measured
// on the device levels (85 apart; bench/steady_dither.cpp): the narrowest
// band with which a still scene under sensor noise changes at most 1 % of
// its dots from frame to frame. Every step wider steadies still scenes more
// and costs moving ones more tone.
inline constexpr int kSteadyBand = 11;

// Burkes' diffusion in which a pixel keeps its entry in `reference` (the
// indexes of the frame before, into the same palette) when its value, error
// included, lies no more than `band` past the boundary between that entry
// and the nearest one; the kept entry's error is diffused as any other. A
// reference without a palette or of another size than the plane gives
// Burkes' result.
void SteadyDiffuse(const ChannelPlane& plane, const std::vector<Rgb>& palette,
                   const Raster& reference, int band, Raster& out);

}  // namespace dw
