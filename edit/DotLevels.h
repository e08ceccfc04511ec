#pragma once

#include <cstdint>
#include <optional>

#include "core/engine/Geometry.h"
#include "core/engine/Raster.h"
#include "edit/DotPosition.h"

namespace dw {

// The level of one dot of a device frame: 0 black to kMaxDotLevel, the full
// background colour.
using DotLevel = std::uint8_t;
inline constexpr DotLevel kMaxDotLevel = 3;

// Drawing on a device frame: an indexed picture holding one level a dot.
// Each operation takes the frame and gives it back changed, with its size
// and palette; dots outside the frame are left out, never an error. A level
// above kMaxDotLevel draws as kMaxDotLevel, so no dot ever points past the
// palette.

// The level of the dot at `at`; nothing outside the frame.
std::optional<DotLevel> LevelAt(const Raster& frame, DotPosition at);

Raster SetDot(Raster frame, DotPosition at, DotLevel level);

// The dots Bresenham's algorithm picks from `from` to `to`, both ends
// included, one dot a step along the longer axis; a tie between two dots
// takes the one further right or down, so a line is the same drawn either
// way. Ends far outside the frame draw the part that crosses it.
Raster DrawLine(Raster frame, DotPosition from, DotPosition to, DotLevel level);

// The rectangle with `corner` and `opposite` as two opposite corners, in any
// order: its outline one dot wide, or every dot in it when `filled`.
Raster DrawRect(Raster frame, DotPosition corner, DotPosition opposite, DotLevel level,
                bool filled);

// The dots of `at`'s level that are four-connected to it (through the dots
// left, right, above and below, never across a corner) take `level`.
Raster FloodFill(Raster frame, DotPosition at, DotLevel level);

// Every dot moved right by dx and down by dy (negative: left, up); dots moved
// past an edge are lost and the dots left behind are level 0.
Raster ShiftFrame(Raster frame, int dx, int dy);

// Left and right swapped.
Raster FlipHorizontal(Raster frame);
// Top and bottom swapped.
Raster FlipVertical(Raster frame);
// Every level v becomes kMaxDotLevel - v.
Raster InvertLevels(Raster frame);

// The rectangle of dots with `corner` and `opposite` as two opposite
// corners, in any order; a single dot when they are the same.
PixelRect RectBetween(DotPosition corner, DotPosition opposite);
// The part of `rect` inside the frame; no width and height when none is.
PixelRect ClipToFrame(const Raster& frame, PixelRect rect);

// The dots of `rect` that lie inside the frame (ClipToFrame) as a picture of
// their own, with the frame's palette; an empty picture when none does.
Raster CopyRegion(const Raster& frame, PixelRect rect);
// `region` laid over the frame with its top-left dot at `at`, every dot of it
// replacing the one under it; the part outside the frame is left out.
Raster PasteRegion(Raster frame, const Raster& region, DotPosition at);
// The dots of `rect` inside the frame set to level 0.
Raster ClearRegion(Raster frame, PixelRect rect);

}  // namespace dw
