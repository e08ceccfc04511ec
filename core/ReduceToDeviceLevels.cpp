/*
 * Reduces a picture's value plane to four greys, with a reference picture taking part only in
 * steady dithering.
 */
#include "core/ReduceToDeviceLevels.h"

#include <vector>

#include "core/engine/ColorPlanes.h"
#include "core/engine/ColorRes.h"

namespace dw {

Raster ReduceToDeviceLevels(const Raster& picture, Dither dither, const Raster& reference,
                            const Motion& motion) {
  if (picture.Empty()) return {};
  // The device greys 0x00, 0x55, 0xAA, 0xFF.
  static const std::vector<Rgb> kGreys = GreyPalette(2);
  if (dither != Dither::Steady) return ColorRes(ValuePlane(picture), 2, kGreys, dither);
  // A default motion uses the reference unmoved.
  return ColorRes(ValuePlane(picture), 2, kGreys, dither,
                  motion == Motion() ? reference : MovedReference(reference, motion));
}

}  // namespace dw
