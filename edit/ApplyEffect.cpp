#include "edit/ApplyEffect.h"

#include "core/engine/ColorPlanes.h"
#include "core/engine/Effects.h"

namespace dw {

namespace {

// Equalising the lightness plane of the HLS split spreads the brightness
// while keeping every dot's hue and saturation.
Raster EqualizeLightness(const Raster& picture) {
  ColorPlanes planes = ColorSeparate(picture, ColorModel::Hls);
  planes[1] = HistoEqualize(planes[1]);
  return ColorMerge(planes, ColorModel::Hls);
}

}  // namespace

Raster ApplyEffect(const Raster& picture, int effectIndex, int strength) {
  switch (effectIndex) {
    case 1:
      return Intensity(picture, strength);
    case 2:
      return Contrast(picture, strength);
    case 3:
      return Sharpen(picture, strength);
    case 4:
      return Invert(picture);
    case 5:
      return Median(picture, 3);
    case 6:
      return EqualizeLightness(Median(picture, 3));
    default:
      return picture;
  }
}

}  // namespace dw
