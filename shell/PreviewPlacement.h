#pragma once

#include <optional>

#include "core/engine/Geometry.h"

namespace dw {

// The open dialog's preview square: kPreviewSide pixels a side, the picture
// shown inside a box of kPreviewInner pixels kPreviewMargin pixels in.
inline constexpr int kPreviewSide = 128;
inline constexpr int kPreviewMargin = 4;
inline constexpr int kPreviewInner = 120;

// Where a picture of `width` × `height` pixels is drawn in the square: a
// picture that fits is centred unscaled; a larger one is stretched to fill
// the box along its longer side, the other side rounded to the nearest
// pixel, from the box's top left corner. Nothing for an empty picture.
std::optional<PixelRect> PreviewPlacement(int width, int height);

}  // namespace dw
