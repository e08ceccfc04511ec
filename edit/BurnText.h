#pragma once

#include "core/engine/Raster.h"
#include "edit/TextPictures.h"
#include "edit/TextPlacement.h"

namespace dw {

// A device frame with the text burnt in at `at`: the frame read as the
// device greys (whatever tint its palette has), ANDed with the mask and then
// ORed with the text, both laid with their top-left corner on `at` and
// clipped to the frame, then reduced to the four levels without dithering.
// The result is a 2-bit picture with the grey palette.
Raster BurnText(const Raster& frame, const TextPictures& pictures, DotPosition at);

}  // namespace dw
