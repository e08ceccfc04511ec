#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/engine/Geometry.h"
#include "core/engine/Raster.h"

namespace dw {

// A rectangle of dots holds none.
bool Empty(const PixelRect& dots);
// The smallest rectangle holding both; one without dots adds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b);

// What the dot page draws a device frame with, as 0xRRGGBB: each level's
// colour, the frames either side at reduced contrast, and the grid.
struct DotViewColours {
  std::array<std::uint32_t, 4> level{};
  std::array<std::uint32_t, 4> onion{};
  std::uint32_t grid = 0;
};

// The colours of the four levels, taken from a device picture's palette as
// the panel tints it (missing entries black), and their onion skin: each at
// 45 %, so that a neighbour's brightest dot stays darker than this frame's
// level 2 and is told from it by its smaller square.
DotViewColours MakeDotViewColours(std::span<const Rgb> palette);

// The smallest zoom, the largest, and from which one the grid is drawn.
inline constexpr int kMinDotZoom = 2;
inline constexpr int kMaxDotZoom = 8;
inline constexpr int kDotGridZoom = 4;

// The largest zoom at which a frame of width x height dots fits into
// viewWidth x viewHeight pixels, kept within kMinDotZoom..kMaxDotZoom.
int FittingDotZoom(int width, int height, int viewWidth, int viewHeight);

// What one drawing shows: the frame, the frames shown under it (null or
// empty for none) and how.
struct DotScene {
  DotViewColours colours;
  const Raster* frame = nullptr;
  const Raster* before = nullptr;
  const Raster* after = nullptr;
  int zoom = kMinDotZoom;
  bool grid = false;
};

// Draws the dots of `region` of the scene into `pixels`, a picture of
// frame width x zoom by frame height x zoom pixels of 0xFFRRGGBB, `stride`
// pixels a row. A dot fills its zoom x zoom cell in its level's colour;
// with the grid, the cell's last row and column are grid. A dot of level 0
// shows the brighter of the onion frames' dots at it as a square inside its
// cell, so the onion skin never covers a dot of the frame. The region is
// clipped to the frame; onion frames of another size are not shown.
void PaintDots(const DotScene& scene, PixelRect region, std::span<std::uint32_t> pixels,
               int stride);

}  // namespace dw
