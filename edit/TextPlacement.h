#pragma once

#include <optional>

#include "core/CropArea.h"
#include "core/TextViewScale.h"
#include "edit/DotPosition.h"

namespace dw {

// The dot at which the text area's top-left corner (text view pixels)
// lands: each product truncated toward zero. The preview and both
// insertions take this one dot, so burnt-in text lands where the preview
// showed it.
DotPosition TextDot(const CropArea& area, TextViewScale scale);

// The area grown or shrunk to a rendered text of width x height dots at its
// top-left corner: each side divided by the scale, truncated toward zero.
// A scale of 0 (a view without size) leaves the area as it is.
CropArea FitTextArea(const CropArea& area, int width, int height, TextViewScale scale);

// One drag step of the text by (dx, dy) view pixels on a view of
// viewWidth x viewHeight: each direction's part is refused on its own when
// it would put the left (top) edge below 0, or move the right (bottom) edge
// further out past the view; a text larger than the view can still move
// back. Nothing (nullopt) when dx = dy = 0.
std::optional<CropArea> DragTextArea(const CropArea& area, int dx, int dy, int viewWidth,
                                     int viewHeight);

}  // namespace dw
