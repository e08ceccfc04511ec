#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/engine/Geometry.h"
#include "core/engine/Raster.h"

namespace dw {

// How the picture moved from the frame before to this one, in this frame's
// pixels: the point at (x, y) before is at (scaleX * x + dx, scaleY * y + dy)
// now, pixel centres at half steps.
struct Motion {
  double dx = 0;
  double dy = 0;
  double scaleX = 1;
  double scaleY = 1;
  friend bool operator==(const Motion&, const Motion&) = default;
};

// The index a moved reference holds where the picture came from outside the
// frame before: no palette entry, so that nothing is kept there.
inline constexpr std::uint8_t kCameFromOutside = 255;

// The indexes of `reference` moved with the picture: each pixel takes the
// reference's pixel nearest the place its picture came from, or
// kCameFromOutside. An empty reference stays empty.
Raster MovedReference(const Raster& reference, const Motion& motion);

// A grey plane at the source's resolution, one byte a pixel, as the
// estimate reads it.
struct GreyPlane {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;
};

// A picture's values (per pixel the largest of red, green and blue, as the
// device levels take them) as a grey plane.
GreyPlane ValuesOf(const Raster& picture);
// The same of the part of a picture, clipped to it.
GreyPlane ValuesOf(const Raster& picture, const PixelRect& part);

// The largest shift, in source pixels, that EstimateShift tries either way.
inline constexpr int kMostShift = 16;

// The one shift (dx, dy) that best carries `before` onto `after`, two grey
// planes of one size, found as the lowest mean difference over ±kMostShift
// pixels (at most a quarter of the smaller side) on every fourth row, every
// row of a small plane. None where it is unsure: planes of different sizes
// or below 16 pixels a side, a flat picture, two minima of near equal cost
// (no shift, if no shift is one of them), or a best cost that shows no
// match (a scene cut).
struct Shift {
  int dx = 0;
  int dy = 0;
  friend bool operator==(const Shift&, const Shift&) = default;
};
std::optional<Shift> EstimateShift(const GreyPlane& before, const GreyPlane& after);

// The motion on a `width` x `height` frame cut from a source `sourceWidth`
// x `sourceHeight` pixels in which the picture moved by `shift`.
Motion MotionOfShift(const Shift& shift, int sourceWidth, int sourceHeight, int width, int height);

// The motion on a `width` x `height` frame made from `after` that the
// shift EstimateShift finds from `before` gives; none where it is unsure.
std::optional<Motion> EstimateMotion(const GreyPlane& before, const GreyPlane& after, int width,
                                     int height);

}  // namespace dw
