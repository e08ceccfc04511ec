#include "cli/MakeOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "cli/Commands.h"
#include "core/engine/Raster.h"
#include "input/MakeMethods.h"

namespace dw::cli {

namespace {

// "move, dissolve, wipe-down or wipe-right".
std::string MethodNameList() {
  std::string list;
  const std::span<const MakeMethodName> methods = MakeMethodNames();
  for (std::size_t i = 0; i < methods.size(); ++i) {
    if (i > 0) list += i + 1 == methods.size() ? " or " : ", ";
    list += methods[i].name;
  }
  return list;
}

// "X,Y,W,H" or "X,Y,W,H@F".
std::optional<AreaOption> AreaByText(std::string_view text) {
  AreaOption area;
  if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
    int frame = 0;
    if (!ParseNumber(text.substr(at + 1), 1, std::numeric_limits<int>::max(), frame)) {
      return std::nullopt;
    }
    area.frame = frame;
    text = text.substr(0, at);
  }
  int* const fields[] = {&area.x, &area.y, &area.width, &area.height};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    // Corners from 0, sizes from 1, none beyond the largest picture.
    if (!ParseNumber(text.substr(0, comma), i < 2 ? 0 : 1, Raster::kMaxSide, *fields[i])) {
      return std::nullopt;
    }
    text = text.substr(std::min(comma + 1, text.size()));
  }
  return area;
}

bool ParseSeed(std::string_view text, std::uint32_t& seed) {
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  seed = number;
  return true;
}

bool TakesValue(std::string_view arg) {
  return IsOutputOption(arg) || arg == "--frames" || arg == "--method" || arg == "--start" ||
         arg == "--end" || arg == "--seed";
}

// Takes `value` for `arg`; empty on success, else what is wrong.
std::string ParseValue(std::string_view arg, std::string_view value, MakeOptions& options) {
  if (IsOutputOption(arg)) return ParseOutputOption(arg, value, options.output);
  if (arg == "--frames") {
    if (!ParseNumber(value, 1, kMaxMadeFrames, options.frames)) {
      return "--frames takes a number from 1 to " + std::to_string(kMaxMadeFrames);
    }
  } else if (arg == "--method") {
    const MakeMethodName* method = MakeMethodNamed(value);
    if (!method) return "--method takes " + MethodNameList();
    options.method = method->method;
  } else if (arg == "--seed") {
    if (!ParseSeed(value, options.seed)) return "--seed takes a number from 0 to 4294967295";
  } else {
    std::optional<AreaOption> area = AreaByText(value);
    if (!area) {
      return std::string(arg) + " takes X,Y,W,H or X,Y,W,H@F (W and H from 1, F from 1)";
    }
    (arg == "--start" ? options.start : options.end) = area;
  }
  return {};
}

}  // namespace

CommandUsage MakeUsage() {
  CommandUsage usage{
      "make",
      "OUT INPUT... [OPTION]...",
      "Makes frames from a start area to an end area as the execute button of the input page "
      "makes them, and saves them as OUT (a .qml only with --frames 1). The INPUT files form one "
      "run of input frames in the order given; F numbers a frame of that run. An area is W x H "
      "pixels at (X, Y) of its frame's picture; without one, the largest of the panel view's "
      "proportions centred in the frame. The effect is applied to all frames once they are made, "
      "as the effects page applies it.",
      {
          {"--frames", "N",
           "how many frames, 1 to " + std::to_string(kMaxMadeFrames) + " (default " +
               std::to_string(MakeOptions{}.frames) + ")"},
          {"--method", "METHOD",
           "move (the default: panning and zooming from the one area to the other), dissolve "
           "(random dissolve), wipe-down or wipe-right"},
          {"--back", "", "there and back: the course runs back to the start"},
          {"--start", "X,Y,W,H[@F]", "the start area, on frame F (default 1)"},
          {"--end", "X,Y,W,H[@F]", "the end area, on frame F (default the last)"},
          {"--seed", "N", "the dissolve's order, 0 to 4294967295"},
      }};
  for (OptionUsage& option : OutputOptionUsage()) usage.options.push_back(std::move(option));
  return usage;
}

std::string ParseMakeOptions(std::span<const std::string_view> args, MakeOptions& options) {
  std::vector<std::string_view> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--back") {
      options.back = true;
    } else if (TakesValue(arg)) {
      if (i + 1 == args.size()) return std::string(arg) + " needs a value";
      if (std::string problem = ParseValue(arg, args[++i], options); !problem.empty()) {
        return problem;
      }
    } else if (arg.starts_with("--")) {
      return "unknown option " + std::string(arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() < 2) return "expects an output file and at least one input file";
  options.out = positional.front();
  options.inputs.assign(positional.begin() + 1, positional.end());
  return {};
}

}  // namespace dw::cli
