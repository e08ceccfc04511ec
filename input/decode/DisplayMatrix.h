#pragma once

#include <cstdint>

#include "core/engine/Turn.h"

namespace dw {

// How a video's frames turn to show as its display matrix asks (FFmpeg's
// layout: nine values, the first two rows 16.16 fixed point, mapping a
// stored pixel (x, y), y downwards, to (m[0] x + m[3] y, m[1] x + m[4] y)
// on screen). Players apply quarter turns and mirrors; a matrix of any other
// angle, or none (null), leaves the frames as stored.
PictureTurn DisplayMatrixTurn(const std::int32_t* matrix);

}  // namespace dw
