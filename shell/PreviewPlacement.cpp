/*
 * Fits a picture into the preview box, scaling down with integer arithmetic and never scaling up.
 */
#include "shell/PreviewPlacement.h"

#include <cstdint>

namespace dw {
namespace {

// part × kPreviewInner / whole, rounded to the nearest whole number.
int ScaledSide(int part, int whole) {
  // The product is 64 bits wide because a side above about 17.9 million would overflow an int.
  const std::int64_t product = static_cast<std::int64_t>(part) * kPreviewInner;
  // Adding half the divisor rounds to nearest: for 1000 × 333 the short side is (39960 + 500) /
  // 1000 = 40.
  return static_cast<int>((product + whole / 2) / whole);
}

}  // namespace

std::optional<PixelRect> PreviewPlacement(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  if (width <= kPreviewInner && height <= kPreviewInner) {
    return PixelRect{kPreviewMargin + (kPreviewInner - width) / 2,
                     kPreviewMargin + (kPreviewInner - height) / 2, width, height};
  }
  if (width > height) {
    return PixelRect{kPreviewMargin, kPreviewMargin, kPreviewInner, ScaledSide(height, width)};
  }
  // Equal sides also end here: 200 × 200 becomes 120 × 120.
  return PixelRect{kPreviewMargin, kPreviewMargin, ScaledSide(width, height), kPreviewInner};
}

}  // namespace dw
