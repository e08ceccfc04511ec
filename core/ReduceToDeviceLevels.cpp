#include "core/ReduceToDeviceLevels.h"

#include <vector>

#include "core/engine/ColorPlanes.h"

namespace dw {

Dither DitherForItem(int index) {
  switch (index) {
    case 0:
      return Dither::Burkes;
    case 1:
      return Dither::Jjn;
    case 3:
      return Dither::Ordered;
    case 4:
      return Dither::Steady;
    case 5:
      return Dither::FloydSteinberg;
    case 6:
      return Dither::Sierra;
    default:
      // Item 2 is "none". The list has no further items, so any other index
      // names no method; it gets none as well.
      return Dither::None;
  }
}

Raster ReduceToDeviceLevels(const Raster& picture, Dither dither, const Raster& reference,
                            const Motion& motion) {
  if (picture.Empty()) return {};
  // The device greys 0x00, 0x55, 0xAA, 0xFF.
  static const std::vector<Rgb> kGreys = GreyPalette(2);
  if (dither != Dither::Steady) return ColorRes(ValuePlane(picture), 2, kGreys, dither);
  const bool still = motion.dx == 0 && motion.dy == 0 && motion.scaleX == 1 && motion.scaleY == 1;
  return ColorRes(ValuePlane(picture), 2, kGreys, dither,
                  still ? reference : MovedReference(reference, motion));
}

}  // namespace dw
