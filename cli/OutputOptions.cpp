#include "cli/OutputOptions.h"

#include <charconv>
#include <span>
#include <string>
#include <system_error>

#include "core/DitherMethods.h"

namespace dw::cli {

namespace {

// "burkes, jjn, none, ordered or steady".
std::string DitherNameList() {
  std::string list;
  const std::span<const DitherMethod> methods = DitherMethods();
  for (std::size_t i = 0; i < methods.size(); ++i) {
    if (i > 0) list += i + 1 == methods.size() ? " or " : ", ";
    list += methods[i].name;
  }
  return list;
}

// "0 none, 1 brightness, ...".
std::string EffectNumberList() {
  std::string list;
  const std::span<const EffectItem> effects = EffectItems();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(i) + " " + std::string(effects[i].name);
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
    // The effects page's list, by item.
    const int last = static_cast<int>(EffectItems().size()) - 1;
    int item = 0;
    if (!ParseNumber(value, 0, last, item)) {
      return "--effect takes a number from 0 to " + std::to_string(last);
    }
    options.effect = EffectForItem(item);
  } else if (arg == "--strength") {
    if (!ParseNumber(value, -1000, 1000, options.strength)) {
      return "--strength takes a whole number from -1000 to 1000";
    }
  } else {
    const DitherMethod* method = DitherMethodNamed(value);
    if (!method) return "--dither takes " + DitherNameList();
    options.dither = method->dither;
  }
  return {};
}

std::vector<OptionUsage> OutputOptionUsage() {
  return {
      {"--code", "N", "the frames' colour code, 0 to 63 (default 63)"},
      {"--dither", "METHOD",
       "the dithering of the reduction to four levels: " + DitherNameList() + " (default " +
           std::string(DitherMethods().front().name) + ")"},
      {"--effect", "N", "the effect of the effects page: " + EffectNumberList()},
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
