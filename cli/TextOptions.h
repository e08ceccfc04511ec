#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "edit/Marquee.h"
#include "edit/TextPlacement.h"
#include "edit/TextSettings.h"

namespace dw::cli {

// The text command's arguments. Without --onto the text goes onto `frames`
// black frames; with it, onto every frame of that file, whose colour code
// the result keeps unless --code is given.
struct TextOptions {
  std::string out;
  std::string text;
  // The family to draw with; the catalogs' default dot font unless given.
  TextSettings settings;
  // A fixed dot, or a scroll across the panel; neither means dot 0,0.
  std::optional<DotPosition> at;
  std::optional<ScrollDirection> scroll;
  std::optional<int> frames;
  std::string onto;
  std::optional<int> code;
};

inline constexpr const char* kDefaultTextFont = "DotGothic16";

// Reads the text command's arguments. Returns an empty string on success,
// else what is wrong with them, naming the argument.
std::string ParseTextOptions(std::span<const std::string_view> args, TextOptions& options);

}  // namespace dw::cli
