#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dw {

// The decorations of the decoration list, in its order.
enum TextDecoration : int {
  kTextPlain = 0,
  kTextOutline = 1,
  kTextShadow = 2,
  kTextRaised = 3,
  kTextSunken = 4,
};

// The sizes a text may take, in points. At 6 points (8 pixels) a font drawn
// on a grid of 8 dots shows one pixel a dot.
inline constexpr int kMinTextPoints = 6;
inline constexpr int kMaxTextPoints = 36;
inline constexpr int kDefaultTextPoints = 10;

// The font a text is drawn with: a family, a size in points (at 96 dpi) and
// the ticked styles.
struct TextFont {
  std::string family;
  int points = kDefaultTextPoints;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  friend bool operator==(const TextFont&, const TextFont&) = default;
};

// Everything a text is rendered from. The colours are device levels 0..3;
// `decoration` is an item of the decoration list (any item past sunken
// draws nothing); `angle` turns clockwise, in degrees.
struct TextSettings {
  std::vector<std::string> lines;
  TextFont font;
  int textLevel = 0;
  int decorationLevel = 3;
  int decoration = kTextPlain;
  int angle = 0;
};

// The lines of a multi-line edit's text: split at each line break (CR LF,
// LF or CR), a break at the very end starting no further line, so an empty
// text has no lines.
std::vector<std::string> TextLines(std::string_view text);

}  // namespace dw
