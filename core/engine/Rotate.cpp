#include "core/engine/Rotate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/engine/ColorRes.h"

namespace dw {

namespace {

constexpr int kFullTurn = 36000;
constexpr int kQuarterTurn = 9000;

void CopyPixel(const Raster& from, int x, int y, Raster& to, int toX, int toY) {
  std::memcpy(to.Row(toY) + 3 * toX, from.Row(y) + 3 * x, 3);
}

// `quarters` (1..3) clockwise quarter turns: a pure permutation of pixels.
Raster TurnQuarters(const Raster& source, int quarters) {
  const int w = source.Width();
  const int h = source.Height();
  Raster result = quarters == 2 ? Raster(w, h, 24) : Raster(h, w, 24);
  for (int y = 0; y < result.Height(); ++y) {
    for (int x = 0; x < result.Width(); ++x) {
      switch (quarters) {
        case 1:
          CopyPixel(source, y, h - 1 - x, result, x, y);
          break;
        case 2:
          CopyPixel(source, w - 1 - x, h - 1 - y, result, x, y);
          break;
        default:
          CopyPixel(source, w - 1 - y, x, result, x, y);
          break;
      }
    }
  }
  return result;
}

// The picture centred on a width x height canvas of `fill` (half a pixel up
// and left of centre when an odd margin allows no better), cut where it does
// not fit.
Raster Centred(const Raster& picture, int width, int height, Rgb fill) {
  Raster result(width, height, 24);
  result.Fill(fill);
  const int left = static_cast<int>(std::floor((width - picture.Width()) / 2.0));
  const int top = static_cast<int>(std::floor((height - picture.Height()) / 2.0));
  for (int y = 0; y < height; ++y) {
    const int fromY = y - top;
    if (fromY < 0 || fromY >= picture.Height()) continue;
    for (int x = 0; x < width; ++x) {
      const int fromX = x - left;
      if (fromX >= 0 && fromX < picture.Width()) CopyPixel(picture, fromX, fromY, result, x, y);
    }
  }
  return result;
}

// Whole pixels needed to cover `extent`; the tolerance keeps an extent that
// is whole but for rounding from gaining a pixel.
int Cover(double extent) { return std::max(1, static_cast<int>(std::ceil(extent - 1e-6))); }

// Any angle: every target pixel centre is turned back onto the source and
// takes the pixel it lands on.
Raster TurnFreely(const Raster& source, int hundredths, bool enlarge, Rgb fill) {
  const double radians = hundredths / 100.0 * std::numbers::pi / 180.0;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  const int w = source.Width();
  const int h = source.Height();
  int width = w;
  int height = h;
  if (enlarge) {
    width = Cover(w * std::abs(cosine) + h * std::abs(sine));
    height = Cover(w * std::abs(sine) + h * std::abs(cosine));
    if (!Raster::SizeAllowed(width, height)) return {};
  }
  Raster result(width, height, 24);
  result.Fill(fill);
  for (int y = 0; y < height; ++y) {
    const double ty = y + 0.5 - height / 2.0;
    const double left = 0.5 - width / 2.0;
    const double rowX = w / 2.0 + left * cosine + ty * sine;
    const double rowY = h / 2.0 - left * sine + ty * cosine;
    for (int x = 0; x < width; ++x) {
      const double sx = rowX + x * cosine;
      const double sy = rowY - x * sine;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
        CopyPixel(source, static_cast<int>(sx), static_cast<int>(sy), result, x, y);
      }
    }
  }
  return result;
}

}  // namespace

Raster Rotate(const Raster& source, int hundredths, bool enlarge, Rgb fill) {
  const int angle = (hundredths % kFullTurn + kFullTurn) % kFullTurn;
  if (angle == 0 || source.Empty()) return source;
  const Raster work = ToRgb24(source);
  if (angle % kQuarterTurn != 0) return TurnFreely(work, angle, enlarge, fill);
  Raster turned = TurnQuarters(work, angle / kQuarterTurn);
  if (enlarge || turned.Width() == work.Width()) return turned;
  return Centred(turned, work.Width(), work.Height(), fill);
}

}  // namespace dw
