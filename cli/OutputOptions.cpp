/*
 * Supplies the option rows shared by the commands that make device files, and the whole-number
 * parser for values made of several parts. Each row's rule bounds what its function then stores in
 * OutputOptions, so the casts and list lookups there rely on the rule having passed. Commands
 * embed these rows in their own tables through RowsWithin.
 */
#include "cli/OutputOptions.h"

#include <charconv>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "core/DitherMethods.h"

namespace dw::cli {

namespace {

struct ScalingName {
  std::string_view name;
  Scaling scaling;
};

// --scale's values; the first is the default.
constexpr ScalingName kScalingNames[] = {
    {"nearest", Scaling::kNearest},
    {"area", Scaling::kArea},
};

// "0 none, 1 brightness, ...".
std::string EffectNumberList() {
  // The numbers shown are positions in EffectItems(), the same ones --effect takes, so the order
  // of that list is part of the command line.
  std::string list;
  const std::span<const EffectItem> effects = EffectItems();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(i) + " " + std::string(effects[i].name);
  }
  return list;
}

}  // namespace

OptionTable<OutputOptions> OutputOptionTable() {
  // Kept in a variable because the --dither row needs it twice: as its rule, and for the names and
  // default in its help text.
  const ValueRule dither = NameRule(DitherMethods());
  // The range follows the list: with five effects, --effect would take 0 to 4.
  const int lastEffect = static_cast<int>(EffectItems().size()) - 1;
  return {
      {{"--code", "N", "the frames' colour code, 0 to 63 (default 63)",
        NumberRule("a number", 0, 63)},
       [](const OptionValue& value, OutputOptions& options) {
         options.code = static_cast<int>(value.number);
       }},
      {{"--scale", "HOW",
        "how pictures are scaled to the panel: nearest (each dot the pixel under its centre, "
        "the default) or area (each dot the mean of the pixels it covers, which smooths "
        "sensor noise away)",
        NameRule(kScalingNames)},
       [](const OptionValue& value, OutputOptions& options) {
         // `number` is the position of the name given: "area" is item 1, so it picks
         // kScalingNames[1], Scaling::kArea.
         options.scaling = kScalingNames[value.number].scaling;
       }},
      {{"--dither", "METHOD",
        "the dithering of the reduction to four levels: " + NameList(dither.names) + " (default " +
            dither.names.front() + ")",
        dither},
       [](const OptionValue& value, OutputOptions& options) {
         options.dither = DitherMethods()[value.number].dither;
       }},
      // The effects page's list, by item.
      {{"--effect", "N", "the effect of the effects page: " + EffectNumberList(),
        NumberRule("a number", 0, lastEffect)},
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
  // The whole text must be used up: "12x" reads as 12 but stops at the x and is refused. Empty
  // text, a leading space or plus sign, and a number too large for int fail as well.
  if (error != std::errc{} || end != text.data() + text.size() || number < low || number > high) {
    return false;
  }
  // Set only on success, so a refused text leaves the caller's value as it was.
  value = number;
  return true;
}

}  // namespace dw::cli
