#include "cli/OutputOptions.h"

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

namespace dw::cli {

namespace {

struct DitherName {
  std::string_view name;
  Dither dither;
};

// --dither's values; the first is the default.
constexpr DitherName kDitherNames[] = {
    {"burkes", Dither::Burkes},
    {"jjn", Dither::Jjn},
    {"none", Dither::None},
    {"ordered", Dither::Ordered},
    {"steady", Dither::Steady},
};

}  // namespace

OptionTable<OutputOptions> OutputOptionTable() {
  const ValueRule dither = NameRule(kDitherNames);
  return {
      {{"--code", "N", "the frames' colour code, 0 to 63 (default 63)",
        NumberRule("a number", 0, 63)},
       [](const OptionValue& value, OutputOptions& options) {
         options.code = static_cast<int>(value.number);
       }},
      {{"--dither", "METHOD",
        "the dithering of the reduction to four levels: " + NameList(dither.names) + " (default " +
            dither.names.front() + ")",
        dither},
       [](const OptionValue& value, OutputOptions& options) {
         options.dither = kDitherNames[value.number].dither;
       }},
      // The effects page's list: 0 none, 1 brightness, 2 contrast,
      // 3 sharpness, 4 inversion, 5 noise filter, 6 noise filter and
      // lightness equalisation.
      {{"--effect", "N",
        "the effect of the effects page: 0 none, 1 brightness, 2 contrast, 3 sharpness, "
        "4 inversion, 5 noise filter, 6 noise filter and lightness equalisation",
        NumberRule("a number", 0, 6)},
       [](const OptionValue& value, OutputOptions& options) {
         options.effect = EffectForItem(static_cast<int>(value.number));
       }},
      {{"--strength", "S",
        "the strength of effects 1 to 3, a whole number from -1000 to 1000; 0 (the default) "
        "leaves the picture as it is",
        NumberRule("a whole number", -1000, 1000)},
       [](const OptionValue& value, OutputOptions& options) {
         options.strength = static_cast<int>(value.number);
       }},
  };
}

bool ParseNumber(std::string_view text, int low, int high, int& value) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || number < low || number > high) {
    return false;
  }
  value = number;
  return true;
}

}  // namespace dw::cli
