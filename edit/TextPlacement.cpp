/*
 * Converts a text area between view pixels and device dots and moves it by drag steps. The
 * functions keep no state: each computes a new value from its arguments, and the caller stores it.
 */
#include "edit/TextPlacement.h"

#include <cstdint>

#include "core/engine/Geometry.h"

namespace dw {
namespace {

// The new left (top) and right (bottom) of one direction, or the old ones
// when the step is refused.
void Step(std::int32_t& first, std::int32_t& last, int delta, int extent) {
  // Added in 64 bits, so a large delta cannot overflow before the limits are checked.
  const std::int64_t newFirst = std::int64_t{first} + delta;
  const std::int64_t newLast = std::int64_t{last} + delta;
  // Both edges move or neither does, which keeps the size. With edges 90 and 110 on a view of 100,
  // a delta of 5 is refused, while -5 gives 85 and 105.
  if (newFirst < 0 || (delta > 0 && newLast > extent)) return;
  first = static_cast<std::int32_t>(newFirst);
  last = static_cast<std::int32_t>(newLast);
}

}  // namespace

DotPosition TextDot(const CropArea& area, TextViewScale scale) {
  return {ToPixels(static_cast<float>(area.Left) * scale.x),
          ToPixels(static_cast<float>(area.Top) * scale.y)};
}

CropArea FitTextArea(const CropArea& area, int width, int height, TextViewScale scale) {
  if (scale.x <= 0.0F || scale.y <= 0.0F) return area;
  CropArea fitted = area;
  fitted.Right = area.Left + ToPixels(static_cast<float>(width) / scale.x);
  fitted.Bottom = area.Top + ToPixels(static_cast<float>(height) / scale.y);
  return fitted;
}

std::optional<CropArea> DragTextArea(const CropArea& area, int dx, int dy, int viewWidth,
                                     int viewHeight) {
  if (dx == 0 && dy == 0) return std::nullopt;
  CropArea moved = area;
  Step(moved.Left, moved.Right, dx, viewWidth);
  Step(moved.Top, moved.Bottom, dy, viewHeight);
  return moved;
}

}  // namespace dw
