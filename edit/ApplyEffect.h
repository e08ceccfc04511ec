#pragma once

#include "core/engine/Raster.h"

namespace dw {

// The effects of the effect list, in its order.
enum class Effect {
  kNone,
  kBrightness,
  kContrast,
  kSharpness,
  kInversion,
  // A 3 x 3 median.
  kNoiseFilter,
  // A 3 x 3 median followed by equalising the lightness alone.
  kNoiseFilterAndEqualize,
};

// The effect of item `index` of the effect list. Any index past the effects
// is none: the catalog may list more entries than there are effects.
Effect EffectForItem(int index);

// Brightness, contrast and sharpness take a strength, -1000..1000.
bool TakesStrength(Effect effect);

// The effect on a picture; `strength` counts only where it is taken.
Raster ApplyEffect(const Raster& picture, Effect effect, int strength);

}  // namespace dw
