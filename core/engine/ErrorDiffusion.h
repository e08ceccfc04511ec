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

}  // namespace dw
