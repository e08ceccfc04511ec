#pragma once

#include <QPainter>

#include "core/ui/Icons.h"

namespace dw {

// Draws the glyph of a dot-page tool or edit, or of a frame step of the
// strip, on the 32 x 32 canvas of the window's own glyphs.
void DrawEditGlyph(QPainter& p, Glyph glyph);

}  // namespace dw
