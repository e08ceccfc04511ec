/*
 * Defines the text command's options and turns its arguments into a TextOptions. One table holds
 * each option's help text, its value rule and the function that stores its value; TextUsage draws
 * the help and the parsing rules from it, and ParseTextOptions uses it again to store the values.
 * Rules that concern several options at once are checked after storing, so a caller must not use
 * the options when a problem is returned.
 */
#include "cli/TextOptions.h"

#include "cli/OutputOptions.h"
#include "cli/ParseCommand.h"
#include "edit/OutputFrames.h"

namespace dw::cli {

namespace {

constexpr int kFullTurn = 360;
// Far enough off the panel in either direction for any text.
constexpr int kDotLimit = 100000;

struct DecorationName {
  std::string_view name;
  int decoration;
};

// NameRule takes its names from this table and hands back a place in it, which the --decoration
// row uses as an index here. Entries can be reordered freely as long as both use the same table.
constexpr DecorationName kDecorationNames[] = {
    {"plain", kTextPlain},
    {"outline", kTextOutline},
    {"shadow", kTextShadow},
    {"raised", kTextRaised},
    {"sunken", kTextSunken},
};

struct DirectionName {
  std::string_view name;
  ScrollDirection direction;
};

constexpr DirectionName kDirectionNames[] = {
    {"left", ScrollDirection::kLeft},
    {"right", ScrollDirection::kRight},
    {"up", ScrollDirection::kUp},
    {"down", ScrollDirection::kDown},
};

// Splits at the first comma and reads each side as a whole number: "12,-3" gives x 12 and y -3.
// Without a comma, or with a side that is no number within the limit, the result is empty.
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

// CheckedRule takes a plain function pointer from text to bool, so ParseDot needs this wrapper.
bool IsDot(std::string_view text) { return ParseDot(text).has_value(); }

// Each row pairs a usage with a function that stores the value. An empty value word makes the
// option a switch, and a row without a rule accepts any text.
OptionTable<TextOptions> TextOptionTable() {
  return {
      {{"--text", "STRING", "the text (required)"},
       [](const OptionValue& value, TextOptions& options) {
         options.text = value.text;
         // The text is kept whole and also split into lines, and it is the lines in `settings`
         // that go to the renderer.
         options.settings.lines = TextLines(value.text);
       }},
      {{"--font", "FAMILY", "the font family (default DotGothic16)"},
       [](const OptionValue& value, TextOptions& options) {
         options.settings.font.family = value.text;
       }},
      {{"--size", "PT", "the size in whole points, 6 to 36",
        NumberRule("whole points", kMinTextPoints, kMaxTextPoints)},
       [](const OptionValue& value, TextOptions& options) {
         // The rule has already held the number within its bounds, so narrowing it from 64 bits
         // loses nothing; the same goes for the other numeric rows.
         options.settings.font.points = static_cast<int>(value.number);
       }},
      {{"--bold", "", "bold letters"},
       [](const OptionValue&, TextOptions& options) { options.settings.font.bold = true; }},
      {{"--italic", "", "italic letters"},
       [](const OptionValue&, TextOptions& options) { options.settings.font.italic = true; }},
      {{"--colour", "LEVEL", "the text's level, 0 to 3 (default 3)", NumberRule("a level", 0, 3)},
       [](const OptionValue& value, TextOptions& options) {
         options.settings.textLevel = static_cast<int>(value.number);
       }},
      {{"--decoration", "KIND", "plain, outline, shadow, raised or sunken",
        NameRule(kDecorationNames)},
       [](const OptionValue& value, TextOptions& options) {
         // "shadow" is third in the table, so the number is 2 and kDecorationNames[2] yields
         // kTextShadow.
         options.settings.decoration = kDecorationNames[value.number].decoration;
       }},
      {{"--decoration-colour", "LEVEL", "the decoration's level, 0 to 3 (default 0)",
        NumberRule("a level", 0, 3)},
       [](const OptionValue& value, TextOptions& options) {
         options.settings.decorationLevel = static_cast<int>(value.number);
       }},
      {{"--angle", "DEG", "the turn in whole degrees, 0 to 360",
        NumberRule("whole degrees", 0, kFullTurn)},
       [](const OptionValue& value, TextOptions& options) {
         options.settings.angle = static_cast<int>(value.number);
       }},
      {{"--at", "X,Y", "the text's top left dot (default 0,0)", CheckedRule(IsDot, "X,Y in dots")},
       [](const OptionValue& value, TextOptions& options) { options.at = ParseDot(value.text); }},
      {{"--scroll", "DIRECTION", "left, right, up or down: across the panel over the frames",
        NameRule(kDirectionNames)},
       [](const OptionValue& value, TextOptions& options) {
         options.scroll = kDirectionNames[value.number].direction;
       }},
      {{"--frames", "N", "the number of black frames, 1 to 90",
        NumberRule("a number", 1, OutputFrames::kMaxFrames)},
       [](const OptionValue& value, TextOptions& options) {
         options.frames = static_cast<int>(value.number);
       }},
      {{"--onto", "IN", "the .qml or .qma file whose frames take the text"},
       [](const OptionValue& value, TextOptions& options) { options.onto = value.text; }},
      {{"--code", "N", "the background colour code, 0 to 63", NumberRule("a number", 0, 63)},
       [](const OptionValue& value, TextOptions& options) {
         options.code = static_cast<int>(value.number);
       }},
  };
}

}  // namespace

CommandUsage TextUsage() {
  return UsageOf("text", "OUT --text STRING [OPTION]...",
                 "Burns a text into every frame of IN (or into black frames: 1 with --at, 30 with "
                 "--scroll) at a dot or scrolling across the panel, as the text page inserts it, "
                 "and saves the frames as OUT; STRING's line breaks start new lines.",
                 TextOptionTable());
}

std::string ParseTextOptions(std::span<const std::string_view> args, TextOptions& options) {
  // Defaults go in before TakeOptions runs, so that a given option overwrites them.
  options.settings.font.family = kDefaultTextFont;
  // White text with a black rim shows on the black frames of a new
  // animation.
  options.settings.textLevel = 3;
  options.settings.decorationLevel = 0;
  const ParsedCommand parsed = ParseCommand(TextUsage(), args);
  if (!parsed.problem.empty()) return parsed.problem;
  TakeOptions(TextOptionTable(), parsed, options);
  for (const std::string_view argument : parsed.positional) {
    // A filled `out` means an earlier positional argument already named the output, so this one is
    // reported as surplus.
    if (!options.out.empty()) return "expects one output file, not also " + std::string(argument);
    options.out = argument;
  }
  if (options.out.empty()) return "expects an output file";
  // This asks whether the option was given, not whether its text is empty, so an empty string
  // passes.
  if (!parsed.Given("--text")) return "--text is required";
  // Without this refusal Text would let the scroll win and drop the fixed dot unnoticed.
  if (options.at && options.scroll) return "--at and --scroll exclude each other";
  // TakeFrames looks at --frames only when there is no --onto, so the count would otherwise be
  // ignored in silence.
  if (options.frames && !options.onto.empty()) {
    return "--frames and --onto exclude each other: the text goes onto every frame of --onto";
  }
  return {};
}

}  // namespace dw::cli
