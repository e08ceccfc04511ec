#include "cli/TextOptions.h"

#include "cli/OutputOptions.h"
#include "edit/OutputFrames.h"

namespace dw::cli {

namespace {

constexpr int kMinPoints = 10;
constexpr int kMaxPoints = 36;
constexpr int kFullTurn = 360;
// Far enough off the panel in either direction for any text.
constexpr int kDotLimit = 100000;

std::optional<int> DecorationByName(std::string_view name) {
  if (name == "plain") return kTextPlain;
  if (name == "outline") return kTextOutline;
  if (name == "shadow") return kTextShadow;
  if (name == "raised") return kTextRaised;
  if (name == "sunken") return kTextSunken;
  return std::nullopt;
}

std::optional<ScrollDirection> DirectionByName(std::string_view name) {
  if (name == "left") return ScrollDirection::kLeft;
  if (name == "right") return ScrollDirection::kRight;
  if (name == "up") return ScrollDirection::kUp;
  if (name == "down") return ScrollDirection::kDown;
  return std::nullopt;
}

std::optional<DotPosition> ParseDot(std::string_view text) {
  const std::size_t comma = text.find(',');
  DotPosition dot;
  if (comma == std::string_view::npos ||
      !ParseNumber(text.substr(0, comma), -kDotLimit, kDotLimit, dot.x) ||
      !ParseNumber(text.substr(comma + 1), -kDotLimit, kDotLimit, dot.y)) {
    return std::nullopt;
  }
  return dot;
}

bool TakesValue(std::string_view arg) {
  return arg == "--text" || arg == "--font" || arg == "--size" || arg == "--colour" ||
         arg == "--decoration" || arg == "--decoration-colour" || arg == "--angle" ||
         arg == "--at" || arg == "--scroll" || arg == "--frames" || arg == "--onto" ||
         arg == "--code";
}

// Takes `value` for option `arg`; an empty string on success.
std::string TakeValue(std::string_view arg, std::string_view value, TextOptions& options) {
  TextSettings& settings = options.settings;
  int number = 0;
  if (arg == "--text") {
    options.text = value;
    settings.lines = TextLines(value);
  } else if (arg == "--font") {
    settings.font.family = value;
  } else if (arg == "--size") {
    if (!ParseNumber(value, kMinPoints, kMaxPoints, settings.font.points)) {
      return "--size takes whole points from 10 to 36";
    }
  } else if (arg == "--colour" || arg == "--decoration-colour") {
    if (!ParseNumber(value, 0, 3, number)) return std::string(arg) + " takes a level from 0 to 3";
    (arg == "--colour" ? settings.textLevel : settings.decorationLevel) = number;
  } else if (arg == "--decoration") {
    const std::optional<int> decoration = DecorationByName(value);
    if (!decoration) return "--decoration takes plain, outline, shadow, raised or sunken";
    settings.decoration = *decoration;
  } else if (arg == "--angle") {
    if (!ParseNumber(value, 0, kFullTurn, settings.angle)) {
      return "--angle takes whole degrees from 0 to 360";
    }
  } else if (arg == "--at") {
    options.at = ParseDot(value);
    if (!options.at) return "--at takes X,Y in dots";
  } else if (arg == "--scroll") {
    options.scroll = DirectionByName(value);
    if (!options.scroll) return "--scroll takes left, right, up or down";
  } else if (arg == "--frames") {
    if (!ParseNumber(value, 1, OutputFrames::kMaxFrames, number)) {
      return "--frames takes a number from 1 to 90";
    }
    options.frames = number;
  } else if (arg == "--onto") {
    options.onto = value;
  } else {
    if (!ParseNumber(value, 0, 63, number)) return "--code takes a number from 0 to 63";
    options.code = number;
  }
  return {};
}

}  // namespace

std::string ParseTextOptions(std::span<const std::string_view> args, TextOptions& options) {
  options.settings.font.family = kDefaultTextFont;
  // White text with a black rim shows on the black frames of a new
  // animation.
  options.settings.textLevel = 3;
  options.settings.decorationLevel = 0;
  bool textGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--bold" || arg == "--italic") {
      (arg == "--bold" ? options.settings.font.bold : options.settings.font.italic) = true;
    } else if (TakesValue(arg)) {
      if (i + 1 == args.size()) return std::string(arg) + " needs a value";
      if (std::string problem = TakeValue(arg, args[++i], options); !problem.empty()) {
        return problem;
      }
      textGiven = textGiven || arg == "--text";
    } else if (arg.starts_with("--")) {
      return "unknown option " + std::string(arg);
    } else if (options.out.empty()) {
      options.out = arg;
    } else {
      return "expects one output file, not also " + std::string(arg);
    }
  }
  if (options.out.empty()) return "expects an output file";
  if (!textGiven) return "--text is required";
  if (options.at && options.scroll) return "--at and --scroll exclude each other";
  if (options.frames && !options.onto.empty()) {
    return "--frames and --onto exclude each other: the text goes onto every frame of --onto";
  }
  return {};
}

}  // namespace dw::cli
