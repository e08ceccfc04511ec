#include "cli/OutputOptions.h"

#include <charconv>
#include <iterator>
#include <system_error>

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

std::optional<Dither> DitherByName(std::string_view name) {
  for (const DitherName& entry : kDitherNames) {
    if (entry.name == name) return entry.dither;
  }
  return std::nullopt;
}

// "burkes, jjn, none or ordered".
std::string DitherNameList() {
  std::string list;
  const std::size_t count = std::size(kDitherNames);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += kDitherNames[i].name;
  }
  return list;
}

}  // namespace

bool IsOutputOption(std::string_view arg) {
  return arg == "--code" || arg == "--dither" || arg == "--effect" || arg == "--strength";
}

std::string ParseOutputOption(std::string_view arg, std::string_view value,
                              OutputOptions& options) {
  if (arg == "--code") {
    if (!ParseNumber(value, 0, 63, options.code)) return "--code takes a number from 0 to 63";
  } else if (arg == "--effect") {
    // The effects page's list: 0 none, 1 brightness, 2 contrast,
    // 3 sharpness, 4 inversion, 5 noise filter, 6 noise filter and
    // lightness equalisation.
    int item = 0;
    if (!ParseNumber(value, 0, 6, item)) return "--effect takes a number from 0 to 6";
    options.effect = EffectForItem(item);
  } else if (arg == "--strength") {
    if (!ParseNumber(value, -1000, 1000, options.strength)) {
      return "--strength takes a whole number from -1000 to 1000";
    }
  } else {
    const std::optional<Dither> dither = DitherByName(value);
    if (!dither) return "--dither takes " + DitherNameList();
    options.dither = *dither;
  }
  return {};
}

std::vector<OptionUsage> OutputOptionUsage() {
  return {
      {"--code", "N", "the frames' colour code, 0 to 63 (default 63)"},
      {"--dither", "METHOD",
       "the dithering of the reduction to four levels: " + DitherNameList() + " (default " +
           std::string(kDitherNames[0].name) + ")"},
      {"--effect", "N",
       "the effect of the effects page: 0 none, 1 brightness, 2 contrast, 3 sharpness, "
       "4 inversion, 5 noise filter, 6 noise filter and lightness equalisation"},
      {"--strength", "S",
       "the strength of effects 1 to 3, a whole number from -1000 to 1000; 0 (the default) "
       "leaves the picture as it is"},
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
