#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Usage.h"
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

// --code, --dither, --effect and --strength, each taking a value.
bool IsOutputOption(std::string_view arg);
// Takes `value` for output option `arg`. Returns an empty string on success,
// else what is wrong with the value.
std::string ParseOutputOption(std::string_view arg, std::string_view value, OutputOptions& options);

// The usage of those four options.
std::vector<OptionUsage> OutputOptionUsage();

// `text` as a whole number within low..high.
bool ParseNumber(std::string_view text, int low, int high, int& value);

}  // namespace dw::cli
