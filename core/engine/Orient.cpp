#include "core/engine/Orient.h"

#include <cstring>
#include <utility>

namespace dw {

namespace {

// Where the source pixel of shown pixel (x, y) lies: source x = x0 + x * xx
// + y * xy, source y = y0 + x * yx + y * yy.
struct Mapping {
  int x0, xx, xy;
  int y0, yx, yy;
};

Mapping MappingFor(int orientation, int w, int h) {
  switch (orientation) {
    case kOrientationMirror:
      return {w - 1, -1, 0, 0, 0, 1};
    case kOrientationHalfTurn:
      return {w - 1, -1, 0, h - 1, 0, -1};
    case kOrientationFlip:
      return {0, 1, 0, h - 1, 0, -1};
    case kOrientationTranspose:
      return {0, 0, 1, 0, 1, 0};
    case kOrientationQuarterTurn:
      return {0, 0, 1, h - 1, -1, 0};
    case kOrientationTransverse:
      return {w - 1, 0, -1, h - 1, -1, 0};
    default:  // kOrientationQuarterTurnBack
      return {w - 1, 0, -1, 0, 1, 0};
  }
}

}  // namespace

Raster Orient(Raster picture, int orientation) {
  if (orientation < kOrientationMirror || orientation > kOrientationQuarterTurnBack ||
      picture.Empty()) {
    return picture;
  }
  const int w = picture.Width();
  const int h = picture.Height();
  const bool swapsSides = orientation >= kOrientationTranspose;
  Raster shown(swapsSides ? h : w, swapsSides ? w : h, picture.Bits());
  shown.Palette() = picture.Palette();
  const Mapping m = MappingFor(orientation, w, h);
  const int bytes = picture.BytesPerPixel();
  // Steps through the source in bytes, one shown pixel to the next.
  const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(w) * bytes;
  const std::ptrdiff_t step = m.xx * bytes + m.yx * rowBytes;
  for (int y = 0; y < shown.Height(); ++y) {
    const std::uint8_t* from = picture.Data() +
                               static_cast<std::ptrdiff_t>(m.y0 + y * m.yy) * rowBytes +
                               static_cast<std::ptrdiff_t>(m.x0 + y * m.xy) * bytes;
    std::uint8_t* to = shown.Row(y);
    for (int x = 0; x < shown.Width(); ++x, from += step, to += bytes) {
      std::memcpy(to, from, static_cast<std::size_t>(bytes));
    }
  }
  return shown;
}

}  // namespace dw
