#include "cli/OutputOptions.h"

#include <charconv>
#include <system_error>

namespace dw::cli {

namespace {

std::optional<Dither> DitherByName(std::string_view name) {
  if (name == "burkes") return Dither::Burkes;
  if (name == "jjn") return Dither::Jjn;
  if (name == "none") return Dither::None;
  if (name == "ordered") return Dither::Ordered;
  return std::nullopt;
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
      return "--strength takes a number from -1000 to 1000";
    }
  } else {
    const std::optional<Dither> dither = DitherByName(value);
    if (!dither) return "--dither takes burkes, jjn, none or ordered";
    options.dither = *dither;
  }
  return {};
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
