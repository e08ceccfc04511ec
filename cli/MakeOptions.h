#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OutputOptions.h"
#include "input/Picmcut.h"

namespace dw::cli {

// An area as --start and --end give it: X,Y,W,H in pixels of frame F's
// picture, F (1-based across all inputs) when given.
struct AreaOption {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::optional<int> frame;
};

struct MakeOptions {
  std::string out;
  std::vector<std::string> inputs;
  int frames = 30;
  MakeMethod method = MakeMethodNames().front().method;
  bool back = false;
  // Unset: the default area on the first (start) or last (end) frame.
  std::optional<AreaOption> start;
  std::optional<AreaOption> end;
  std::uint32_t seed = kDissolveSeed;
  OutputOptions output;
};

// Reads the make command's arguments. Returns an empty string on success,
// else what is wrong with them, naming the argument.
std::string ParseMakeOptions(std::span<const std::string_view> args, MakeOptions& options);

}  // namespace dw::cli
