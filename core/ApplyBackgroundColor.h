#pragma once

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/engine/Raster.h"

namespace dw {

// Colours a device picture for display: palette entry i (0..3) becomes
// i / 3 of the background colour chosen by `code`. The dots keep their
// values. A picture without a palette is returned unchanged; one with fewer
// than four entries gets only the entries it has.
Raster ApplyBackgroundColor(const Raster& picture, const ColorLevels& levels,
                            BackgroundColorCode code);

}  // namespace dw
