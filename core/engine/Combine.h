#pragma once

#include <cstdint>

#include "core/engine/Geometry.h"
#include "core/engine/Raster.h"

namespace dw {

// Combine flags of the engine.
enum class CombineOp : std::uint32_t {
  And = 0x000,   // bitwise and of each 8-bit channel
  Or = 0x100,    // bitwise or of each 8-bit channel
  Add = 0x300,   // per-channel addition, saturating at 255
  Copy = 0x320,  // plain copy of the source
};

// Combines the source rectangle starting at (srcLeft, srcTop), of the size
// of `target`, into `target` of the destination. The rectangle is clipped to
// both pictures. Works on 24 bits: indexed pictures are widened first, so the
// result is a 24-bit picture.
Raster Combine(const Raster& destination, PixelRect target, const Raster& source, int srcLeft,
               int srcTop, CombineOp op);

}  // namespace dw
