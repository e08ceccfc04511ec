/*
 * Holds the table of effects and carries out the chosen one. An item index becomes an Effect
 * through EffectForItem, and ApplyEffect hands that to the matching engine functions.
 * TakesStrength reads the same table, so an effect's flag is stated in one place.
 */
#include "edit/ApplyEffect.h"

#include "core/engine/ColorPlanes.h"
#include "core/engine/Effects.h"

namespace dw {

namespace {

// Row order is the contract with the effect list: index 2 means contrast, and moving a row changes
// what a stored or chosen index selects.
constexpr EffectItem kEffects[] = {
    {Effect::kNone, "none", false},
    {Effect::kBrightness, "brightness", true},
    {Effect::kContrast, "contrast", true},
    {Effect::kSharpness, "sharpness", true},
    {Effect::kInversion, "inversion", false},
    {Effect::kNoiseFilter, "noise filter", false},
    {Effect::kNoiseFilterAndEqualize, "noise filter and lightness equalisation", false},
};

// Equalising the lightness plane of the HLS split spreads the brightness
// while keeping every dot's hue and saturation.
Raster EqualizeLightness(const Raster& picture) {
  ColorPlanes planes = ColorSeparate(picture, ColorModel::Hls);
  // The planes come in the order hue, lightness, saturation, so 1 is the lightness.
  planes[1] = HistoEqualize(planes[1]);
  return ColorMerge(planes, ColorModel::Hls);
}

}  // namespace

std::span<const EffectItem> EffectItems() { return kEffects; }

Effect EffectForItem(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kEffects))) return Effect::kNone;
  return kEffects[index].effect;
}

// Searches by value, so the enum and the table need not share an order.
bool TakesStrength(Effect effect) {
  for (const EffectItem& item : kEffects) {
    if (item.effect == effect) return item.takesStrength;
  }
  return false;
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
      // The median goes first, so that the equalising spreads the smoothed lightness and not the
      // noise.
      return EqualizeLightness(Median(picture, 3));
    case Effect::kNone:
      break;
  }
  return picture;
}

}  // namespace dw
