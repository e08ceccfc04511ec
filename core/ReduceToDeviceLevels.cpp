#include "core/ReduceToDeviceLevels.h"

#include <vector>

#include "core/engine/ColorPlanes.h"
#include "core/engine/ColorRes.h"

namespace dw {

Raster ReduceToDeviceLevels(const Raster& picture, Dither dither, const Raster& reference) {
  if (picture.Empty()) return {};
  // The device greys 0x00, 0x55, 0xAA, 0xFF.
  static const std::vector<Rgb> kGreys = GreyPalette(2);
  return ColorRes(ValuePlane(picture), 2, kGreys, dither, reference);
}

}  // namespace dw
