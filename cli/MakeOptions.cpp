/*
 * Turns the make command's arguments into MakeOptions. One table pairs each option's usage text
 * and value rule with the function that stores its value, and both MakeUsage and ParseMakeOptions
 * build on it, so help and parsing stay in step. ParseMakeOptions has ParseCommand hold the
 * arguments against the rules before the table's functions are put to use, which is why those
 * functions convert without checks of their own.
 */
#include "cli/MakeOptions.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "cli/Commands.h"
#include "core/engine/Raster.h"
#include "input/MakeMethods.h"

namespace dw::cli {

namespace {

// "X,Y,W,H" or "X,Y,W,H@F".
std::optional<AreaOption> AreaByText(std::string_view text) {
  AreaOption area;
  // The frame is cut off first, so that the fourth field can simply run to the end of the text:
  // "8,0,96,64@3" sets frame 3 and leaves "8,0,96,64".
  if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
    int frame = 0;
    if (!ParseNumber(text.substr(at + 1), 1, std::numeric_limits<int>::max(), frame)) {
      return std::nullopt;
    }
    area.frame = frame;
    text = text.substr(0, at);
  }
  int* const fields[] = {&area.x, &area.y, &area.width, &area.height};
  // The first three fields end at a comma and the fourth takes all that is left. A fifth number is
  // refused that way: "1,2,3,4,5" leaves "4,5" for the height, which ParseNumber does not take as
  // a whole number.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    // Corners from 0, sizes from 1, none beyond the largest picture.
    if (!ParseNumber(text.substr(0, comma), i < 2 ? 0 : 1, Raster::kMaxSide, *fields[i])) {
      return std::nullopt;
    }
    // After the last field `comma` is the text's size, and substr throws for a start beyond the
    // end; the minimum leaves an empty text instead.
    text = text.substr(std::min(comma + 1, text.size()));
  }
  return area;
}

// The rule tests with the same parser that the --start and --end functions call, so a text it
// accepts gives them an area. Whether the area fits its picture shows only once the frame is
// decoded, in PlaceArea.
bool IsArea(std::string_view text) { return AreaByText(text).has_value(); }

const ValueRule kAreaRule = CheckedRule(IsArea, "X,Y,W,H or X,Y,W,H@F (W and H from 1, F from 1)");

OptionTable<MakeOptions> MakeOptionTable() {
  OptionTable<MakeOptions> table = {
      {{"--frames", "N",
        "how many frames, 1 to " + std::to_string(kMaxMadeFrames) + " (default " +
            std::to_string(MakeOptions{}.frames) + ")",
        NumberRule("a number", 1, kMaxMadeFrames)},
       [](const OptionValue& value, MakeOptions& options) {
         options.frames = static_cast<int>(value.number);
       }},
      {{"--method", "METHOD",
        "move (the default: panning and zooming from the one area to the other), dissolve "
        "(random dissolve), wipe-down or wipe-right",
        NameRule(MakeMethodNames())},
       [](const OptionValue& value, MakeOptions& options) {
         // For a named value, `number` is the name's position in the rule's list, so rule and
         // lookup must use the same list.
         options.method = MakeMethodNames()[value.number].method;
       }},
      {{"--back", "", "there and back: the course runs back to the start"},
       [](const OptionValue&, MakeOptions& options) { options.back = true; }},
      {{"--start", "X,Y,W,H[@F]", "the start area, on frame F (default 1)", kAreaRule},
       [](const OptionValue& value, MakeOptions& options) {
         options.start = AreaByText(value.text);
       }},
      {{"--end", "X,Y,W,H[@F]", "the end area, on frame F (default the last)", kAreaRule},
       [](const OptionValue& value, MakeOptions& options) {
         options.end = AreaByText(value.text);
       }},
      {{"--seed", "N", "the dissolve's order, 0 to 4294967295",
        NumberRule("a number", 0, std::numeric_limits<std::uint32_t>::max())},
       [](const OptionValue& value, MakeOptions& options) {
         // The rule's upper limit is the largest 32-bit value, so the cast loses nothing.
         options.seed = static_cast<std::uint32_t>(value.number);
       }},
  };
  for (OptionRow<MakeOptions>& row : RowsWithin(&MakeOptions::output, OutputOptionTable())) {
    table.push_back(std::move(row));
  }
  return table;
}

}  // namespace

CommandUsage MakeUsage() {
  return UsageOf("make", "OUT INPUT... [OPTION]...",
                 "Makes frames from a start area to an end area as the execute button of the input "
                 "page makes them, and saves them as OUT (a .qml only with --frames 1). The INPUT "
                 "files form one run of input frames in the order given; F numbers a frame of "
                 "that run. An area is W x H pixels at (X, Y) of its frame's picture; without "
                 "one, the largest of the panel view's proportions centred in the frame. The "
                 "effect is applied to all frames once they are made, as the effects page "
                 "applies it.",
                 MakeOptionTable());
}

std::string ParseMakeOptions(std::span<const std::string_view> args, MakeOptions& options) {
  const ParsedCommand parsed = ParseCommand(MakeUsage(), args);
  if (!parsed.problem.empty()) return parsed.problem;
  // Options are stored before the positional arguments are counted, so `options` may be partly
  // filled when a problem is returned.
  TakeOptions(MakeOptionTable(), parsed, options);
  if (parsed.positional.size() < 2) return "expects an output file and at least one input file";
  // The first positional argument is the output and the rest are inputs, wherever options stand
  // between them.
  options.out = parsed.positional.front();
  options.inputs.assign(parsed.positional.begin() + 1, parsed.positional.end());
  return {};
}

}  // namespace dw::cli
