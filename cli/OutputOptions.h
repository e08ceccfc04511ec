#pragma once

#include <optional>
#include <string_view>

#include "cli/ParseCommand.h"
#include "core/DitherMethods.h"
#include "edit/ApplyEffect.h"

namespace dw::cli {

// What the commands that write device files share: the colour code, the
// dithering, and the effect with its strength.
struct OutputOptions {
  int code = 63;
  Dither dither = DitherMethods().front().dither;
  // Unset when --effect is not given.
  std::optional<Effect> effect;
  int strength = 0;
};

// Their options: --code, --dither, --effect and --strength.
OptionTable<OutputOptions> OutputOptionTable();

// `text` as a whole number within low..high.
bool ParseNumber(std::string_view text, int low, int high, int& value);

}  // namespace dw::cli
