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

Effect EffectForItem(int index) {
  const bool known = index >= 0 && index <= static_cast<int>(Effect::kNoiseFilterAndEqualize);
  return known ? static_cast<Effect>(index) : Effect::kNone;
}

bool TakesStrength(Effect effect) {
  return effect == Effect::kBrightness || effect == Effect::kContrast ||
         effect == Effect::kSharpness;
}

Raster ApplyEffect(const Raster& picture, Effect effect, int strength) {
  switch (effect) {
    case Effect::kBrightness:
      return Intensity(picture, strength);
    case Effect::kContrast:
      return Contrast(picture, strength);
    case Effect::kSharpness:
      return Sharpen(picture, strength);
    case Effect::kInversion:
      return Invert(picture);
    case Effect::kNoiseFilter:
      return Median(picture, 3);
    case Effect::kNoiseFilterAndEqualize:
      return EqualizeLightness(Median(picture, 3));
    case Effect::kNone:
      break;
  }
  return picture;
}

}  // namespace dw
