#pragma once

#include <optional>
#include <string_view>

#include "cli/ParseCommand.h"
#include "core/DitherMethods.h"
#include "core/Scaling.h"
#include "edit/ApplyEffect.h"

namespace dw::cli {

// What the commands that make device files from pictures share: the colour
// code, the scaling to the panel, the dithering, and the effect with its
// strength.
struct OutputOptions {
  int code = 63;
  Scaling scaling = Scaling::kNearest;
  Dither dither = DitherMethods().front().dither;
  // Unset when --effect is not given.
  std::optional<Effect> effect;
  int strength = 0;
};

// Their options: --code, --scale, --dither, --effect and --strength.
OptionTable<OutputOptions> OutputOptionTable();

// `text` as a whole number within low..high.
bool ParseNumber(std::string_view text, int low, int high, int& value);

}  // namespace dw::cli
