#pragma once

#include <span>
#include <string_view>

#include "core/engine/Raster.h"

namespace dw {

// The effects of the effects page.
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

// One effect as the program offers it: its row in the table is its item in
// the effect list.
struct EffectItem {
  Effect effect;
  // As the command line's usage names it.
  std::string_view name;
  // It takes a strength, -1000..1000.
  bool takesStrength;
};

// Every effect, in the order of the effect list; the first is none.
std::span<const EffectItem> EffectItems();

// The effect of item `index` of the effect list. Any index past the effects
// is none: the catalog may list more entries than there are effects.
Effect EffectForItem(int index);

// Whether the effect takes a strength.
bool TakesStrength(Effect effect);

// The effect on a picture; `strength` counts only where it is taken.
Raster ApplyEffect(const Raster& picture, Effect effect, int strength);

}  // namespace dw
