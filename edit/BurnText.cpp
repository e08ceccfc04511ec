/*
 * Burns text into a frame in two passes: black mask dots clear the frame and white ones keep it,
 * then the OR adds the text, whose black dots change nothing.
 */
#include "edit/BurnText.h"

#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorRes.h"
#include "core/engine/Combine.h"

namespace dw {

Raster BurnText(const Raster& frame, const TextPictures& pictures, DotPosition at) {
  if (frame.Empty()) return {};
  Raster grey = frame;
  // Must come before ToRgb24, which reads colours through the palette; a tint would otherwise
  // shift the levels chosen at the end.
  if (grey.Indexed()) grey.Palette() = GreyPalette(grey.Bits());
  Raster work = ToRgb24(grey);
  const auto place = [&](const Raster& picture) {
    return PixelRect{at.x, at.y, picture.Width(), picture.Height()};
  };
  work = Combine(work, place(pictures.mask), pictures.mask, 0, 0, CombineOp::And);
  work = Combine(work, place(pictures.text), pictures.text, 0, 0, CombineOp::Or);
  return ReduceToDeviceLevels(work, Dither::None);
}

}  // namespace dw
