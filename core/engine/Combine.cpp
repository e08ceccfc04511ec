/*
 * Lays a rectangle of one picture over another. Combine widens the destination to 24 bits, clips
 * the rectangle against both pictures with Overlap on each axis, then passes the surviving part of
 * each row to CombineRow. Both sides are RGB bytes by then, so one byte loop serves all three
 * channels.
 */
#include "core/engine/Combine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/engine/ColorRes.h"
#include "core/engine/PaletteTable.h"

namespace dw {

namespace {

// The offsets [first, end) along one axis of the rectangle that fall inside
// both pictures.
struct Span {
  std::int64_t first;
  std::int64_t end;
};

// For a target start of -5, source start 0, length 20, target size 100 and source size 12, the
// span is [5, 12): the first 5 offsets lie left of the target and those from 12 on lie past the
// source. The 64-bit type keeps the negations and subtractions from overflowing for extreme int
// positions.
Span Overlap(std::int64_t targetStart, std::int64_t sourceStart, std::int64_t length,
             std::int64_t targetSize, std::int64_t sourceSize) {
  return {std::max({std::int64_t{0}, -targetStart, -sourceStart}),
          std::min({length, targetSize - targetStart, sourceSize - sourceStart})};
}

void CombineRow(std::uint8_t* out, const std::uint8_t* in, std::size_t bytes, CombineOp op) {
  switch (op) {
    case CombineOp::Copy:
      std::copy_n(in, bytes, out);
      return;
    case CombineOp::Add:
      for (std::size_t i = 0; i < bytes; ++i) {
        // The sum is taken as int, so 200 + 100 reaches 300 and is cut to 255 instead of wrapping
        // to 44.
        out[i] = static_cast<std::uint8_t>(std::min(255, out[i] + in[i]));
      }
      return;
    case CombineOp::And:
      for (std::size_t i = 0; i < bytes; ++i) out[i] &= in[i];
      return;
    case CombineOp::Or:
      for (std::size_t i = 0; i < bytes; ++i) out[i] |= in[i];
      return;
  }
}

}  // namespace

Raster Combine(const Raster& destination, PixelRect target, const Raster& source, int srcLeft,
               int srcTop, CombineOp op) {
  if (destination.Empty()) return {};
  Raster out = ToRgb24(destination);
  // With nothing to lay over it, the destination still comes back widened to 24 bits, as it does
  // when the rectangle misses either picture.
  if (source.Empty()) return out;
  const Span xs = Overlap(target.left, srcLeft, target.width, out.Width(), source.Width());
  const Span ys = Overlap(target.top, srcTop, target.height, out.Height(), source.Height());
  // A span can end before it starts, and this must be caught before the length is cast to an
  // unsigned type, where a negative one would become huge.
  if (xs.first >= xs.end || ys.first >= ys.end) return out;

  const auto count = static_cast<std::size_t>(xs.end - xs.first);
  const auto sourceX = static_cast<std::size_t>(srcLeft + xs.first);
  const auto targetX = static_cast<std::size_t>(target.left + xs.first);
  // Indexed sources are widened one row span at a time.
  std::vector<std::uint8_t> widened(source.Indexed() ? 3 * count : 0);
  const PaletteTable palette = MakePaletteTable(source);
  for (std::int64_t dy = ys.first; dy < ys.end; ++dy) {
    const std::uint8_t* in = source.Row(static_cast<int>(srcTop + dy)) +
                             sourceX * static_cast<std::size_t>(source.BytesPerPixel());
    if (source.Indexed()) {
      for (std::size_t i = 0; i < count; ++i) {
        const Rgb c = palette[in[i]];
        widened[3 * i] = c.r;
        widened[3 * i + 1] = c.g;
        widened[3 * i + 2] = c.b;
      }
      in = widened.data();
    }
    // `widened` is refilled for each row, so the row has to be combined before the next one is
    // read.
    CombineRow(out.Row(static_cast<int>(target.top + dy)) + 3 * targetX, in, 3 * count, op);
  }
  return out;
}

}  // namespace dw
