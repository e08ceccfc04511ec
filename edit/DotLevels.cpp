/*
 * Edits device frames stored as one byte a dot, so a row can be filled, copied or reversed as
 * plain bytes. The editing functions take the frame by value and return it, which leaves the
 * caller's own copy as it was. Levels given by a caller pass through Drawable, and positions
 * through Inside or ClipToFrame, before a dot is written. Rectangles run from RectBetween to
 * FillRect, which clips them itself. Coordinates are widened to 64 bits where sums or differences
 * of ints could overflow.
 */
#include "edit/DotLevels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace dw {

namespace {

// Far enough out that no picture reaches it, near enough that the products
// of a line's arithmetic fit 64 bits.
constexpr std::int64_t kFarOut = std::int64_t{1} << 24;

// Takes 64-bit coordinates so that DrawLine can test computed positions before narrowing them to
// int.
bool Inside(const Raster& frame, std::int64_t x, std::int64_t y) {
  return x >= 0 && y >= 0 && x < frame.Width() && y < frame.Height();
}

DotLevel Drawable(DotLevel level) { return std::min(level, kMaxDotLevel); }

// Rounds towards minus infinity, where C++ division rounds towards zero: -7 / 2 gives -3, this
// gives -4. DrawLine needs it to round negative coordinates the same way as positive ones.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int Saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Every dot of `rect` inside the frame set to `level`.
void FillRect(Raster& frame, PixelRect rect, DotLevel level) {
  // An empty overlap comes back with height 0, so the loop does not run.
  const PixelRect clipped = ClipToFrame(frame, rect);
  for (int y = clipped.top; y < clipped.top + clipped.height; ++y) {
    std::memset(frame.Row(y) + clipped.left, level, static_cast<std::size_t>(clipped.width));
  }
}

}  // namespace

std::optional<DotLevel> LevelAt(const Raster& frame, DotPosition at) {
  if (!Inside(frame, at.x, at.y)) return std::nullopt;
  return frame.IndexAt(at.x, at.y);
}

Raster SetDot(Raster frame, DotPosition at, DotLevel level) {
  if (Inside(frame, at.x, at.y)) frame.SetIndex(at.x, at.y, Drawable(level));
  return frame;
}

Raster DrawLine(Raster frame, DotPosition from, DotPosition to, DotLevel level) {
  level = Drawable(level);
  // Clamping both ends to 2^24 bounds steps by 2^25, so the products further down stay near 2^51.
  const std::int64_t x0 = std::clamp<std::int64_t>(from.x, -kFarOut, kFarOut);
  const std::int64_t y0 = std::clamp<std::int64_t>(from.y, -kFarOut, kFarOut);
  const std::int64_t dx = std::clamp<std::int64_t>(to.x, -kFarOut, kFarOut) - x0;
  const std::int64_t dy = std::clamp<std::int64_t>(to.y, -kFarOut, kFarOut) - y0;
  const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
  // Both ends are the same dot. It is handled here because the division below is by 2 * steps.
  if (steps == 0) {
    if (Inside(frame, x0, y0)) frame.SetIndex(static_cast<int>(x0), static_cast<int>(y0), level);
    return frame;
  }
  // Step k lies on the ideal line at start + k * d / steps; each coordinate
  // is rounded half up. Only the steps whose longer-axis coordinate is
  // inside the frame are walked.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  // The longer axis moves exactly one dot a step, so the steps that fall inside can be worked out
  // in advance. Going forward from -5 in a size of 10, they are 5 to 14; going backward from 12,
  // they are 3 to 12, in both cases cut to the line's own length.
  const std::int64_t major0 = alongX ? x0 : y0;
  const std::int64_t size = alongX ? frame.Width() : frame.Height();
  const bool forward = (alongX ? dx : dy) > 0;
  const std::int64_t first = std::max<std::int64_t>(0, forward ? -major0 : major0 - (size - 1));
  const std::int64_t last = std::min<std::int64_t>(steps, forward ? size - 1 - major0 : major0);
  for (std::int64_t k = first; k <= last; ++k) {
    // This is floor(start + k * d / steps + 1/2) over the common divisor 2 * steps. From (0,0) to
    // (4,2), step 1 has y = (0 + 4 + 4) / 8 = 1, the ideal 0.5 rounded up.
    const std::int64_t x = FloorDiv(2 * x0 * steps + 2 * k * dx + steps, 2 * steps);
    const std::int64_t y = FloorDiv(2 * y0 * steps + 2 * k * dy + steps, 2 * steps);
    // Only the longer axis is known to be inside; the other may still be off the frame.
    if (Inside(frame, x, y)) frame.SetIndex(static_cast<int>(x), static_cast<int>(y), level);
  }
  return frame;
}

Raster DrawRect(Raster frame, DotPosition corner, DotPosition opposite, DotLevel level,
                bool filled) {
  level = Drawable(level);
  const PixelRect rect = RectBetween(corner, opposite);
  if (filled) {
    FillRect(frame, rect, level);
    return frame;
  }
  // The last column belongs to the rectangle, hence the - 1: left 2 with width 4 ends at 5. Each
  // side is clipped on its own, so a box partly outside shows only the sides that cross the frame.
  const int right = Saturated(std::int64_t{rect.left} + rect.width - 1);
  const int bottom = Saturated(std::int64_t{rect.top} + rect.height - 1);
  FillRect(frame, {rect.left, rect.top, rect.width, 1}, level);
  FillRect(frame, {rect.left, bottom, rect.width, 1}, level);
  FillRect(frame, {rect.left, rect.top, 1, rect.height}, level);
  FillRect(frame, {right, rect.top, 1, rect.height}, level);
  return frame;
}

Raster FloodFill(Raster frame, DotPosition at, DotLevel level) {
  level = Drawable(level);
  if (!Inside(frame, at.x, at.y)) return frame;
  const DotLevel target = frame.IndexAt(at.x, at.y);
  // Needed for the loop to end: filled dots would still equal the target and be queued again
  // without limit.
  if (target == level) return frame;
  const int width = frame.Width();
  // Each entry starts a run of target dots; a run is filled whole, and the
  // runs touching it in the rows above and below are queued.
  std::vector<DotPosition> seeds{at};
  while (!seeds.empty()) {
    const DotPosition seed = seeds.back();
    seeds.pop_back();
    std::uint8_t* row = frame.Row(seed.y);
    // A run can be queued from more than one neighbour and may have been filled since.
    if (row[seed.x] != target) continue;
    int left = seed.x;
    while (left > 0 && row[left - 1] == target) --left;
    int right = seed.x;
    while (right + 1 < width && row[right + 1] == target) ++right;
    std::memset(row + left, level, static_cast<std::size_t>(right - left + 1));
    for (const int y : {seed.y - 1, seed.y + 1}) {
      if (y < 0 || y >= frame.Height()) continue;
      const std::uint8_t* next = frame.Row(y);
      for (int x = left; x <= right; ++x) {
        // Queues only the first dot of each run under this one: with target dots at 2, 3 and 5
        // below a run from 1 to 6, the seeds are 2 and 5. A run that reaches further left or right
        // is widened when its seed is taken.
        if (next[x] == target && (x == left || next[x - 1] != target)) seeds.push_back({x, y});
      }
    }
  }
  return frame;
}

Raster ShiftFrame(Raster frame, int dx, int dy) {
  const std::int64_t width = frame.Width();
  const std::int64_t height = frame.Height();
  const std::int64_t keptWidth = std::max<std::int64_t>(0, width - std::abs(std::int64_t{dx}));
  const std::int64_t keptHeight = std::max<std::int64_t>(0, height - std::abs(std::int64_t{dy}));
  // The dots not copied over keep the value a new Raster starts with, which has to be level 0.
  Raster shifted(frame.Width(), frame.Height(), frame.Bits());
  if (shifted.Empty()) return frame;
  shifted.Palette() = frame.Palette();
  // Only one of the two offsets is non-zero on each axis. In a width of 10, dx 3 copies columns 0
  // to 6 onto 3 to 9, and dx -3 copies 3 to 9 onto 0 to 6.
  const std::int64_t fromX = dx < 0 ? -std::int64_t{dx} : 0;
  const std::int64_t toX = dx > 0 ? dx : 0;
  const std::int64_t fromY = dy < 0 ? -std::int64_t{dy} : 0;
  const std::int64_t toY = dy > 0 ? dy : 0;
  for (std::int64_t y = 0; y < keptHeight; ++y) {
    std::memcpy(shifted.Row(static_cast<int>(toY + y)) + toX,
                frame.Row(static_cast<int>(fromY + y)) + fromX,
                static_cast<std::size_t>(keptWidth));
  }
  return shifted;
}

Raster FlipHorizontal(Raster frame) {
  for (int y = 0; y < frame.Height(); ++y) std::reverse(frame.Row(y), frame.Row(y) + frame.Width());
  return frame;
}

Raster FlipVertical(Raster frame) {
  // The rows meet in the middle, so the centre row of an odd height stays where it is.
  for (int top = 0, bottom = frame.Height() - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(frame.Row(top), frame.Row(top) + frame.Width(), frame.Row(bottom));
  }
  return frame;
}

Raster InvertLevels(Raster frame) {
  std::uint8_t* dots = frame.Data();
  // The level is capped before the subtraction: a stored 5 becomes 0, where 3 - 5 would wrap round
  // to 254 in a byte.
  std::transform(dots, dots + frame.DataSize(), dots,
                 [](std::uint8_t v) { return kMaxDotLevel - Drawable(v); });
  return frame;
}

PixelRect RectBetween(DotPosition corner, DotPosition opposite) {
  // Both corners count, hence the + 1: columns 2 and 5 give a width of 4.
  const std::int64_t width = std::abs(std::int64_t{corner.x} - opposite.x) + 1;
  const std::int64_t height = std::abs(std::int64_t{corner.y} - opposite.y) + 1;
  return {std::min(corner.x, opposite.x), std::min(corner.y, opposite.y), Saturated(width),
          Saturated(height)};
}

PixelRect ClipToFrame(const Raster& frame, PixelRect rect) {
  // A negative width or height counts as 0. Left -3 with width 10 covers columns up to 6, so in a
  // frame 5 wide it is cut to left 0, width 5.
  const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
  const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
  const std::int64_t right =
      std::min<std::int64_t>(std::int64_t{rect.left} + std::max(rect.width, 0), frame.Width());
  const std::int64_t bottom =
      std::min<std::int64_t>(std::int64_t{rect.top} + std::max(rect.height, 0), frame.Height());
  if (right <= left || bottom <= top) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

Raster CopyRegion(const Raster& frame, PixelRect rect) {
  const PixelRect clipped = ClipToFrame(frame, rect);
  // Testing the width is enough, as ClipToFrame gives either both sizes above 0 or neither.
  if (clipped.width == 0) return {};
  Raster region(clipped.width, clipped.height, frame.Bits());
  region.Palette() = frame.Palette();
  for (int y = 0; y < clipped.height; ++y) {
    std::memcpy(region.Row(y), frame.Row(clipped.top + y) + clipped.left,
                static_cast<std::size_t>(clipped.width));
  }
  return region;
}

Raster PasteRegion(Raster frame, const Raster& region, DotPosition at) {
  const PixelRect target = ClipToFrame(frame, {at.x, at.y, region.Width(), region.Height()});
  for (int y = 0; y < target.height; ++y) {
    // Skips the part of the region cut off at the left and top: pasted at x = -2, the copy starts
    // from region column 2. Only levels are taken over; the frame keeps its own palette.
    const std::uint8_t* from = region.Row(target.top - at.y + y) + (target.left - at.x);
    std::transform(from, from + target.width, frame.Row(target.top + y) + target.left, Drawable);
  }
  return frame;
}

Raster ClearRegion(Raster frame, PixelRect rect) {
  FillRect(frame, rect, 0);
  return frame;
}

}  // namespace dw
