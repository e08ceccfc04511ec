#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dw {

// How one number entry field is set up. The frame-number fields (FrmNo,
// MkFrm, OutPreFrm, PaletteNo) take digits only and clamp on key release;
// FontSize does neither.
struct NumberFieldOptions {
  int maxLength = 8;
  bool digitKeysOnly = true;
};

inline constexpr NumberFieldOptions kFrameNumberField{8, true};
inline constexpr NumberFieldOptions kFontSizeField{3, false};

// True when every character is a digit 0 to 9; also for an empty text, so
// callers test emptiness first.
bool IsAllDigits(std::string_view text);

// The key filter: a typed character passes when it is a digit or backspace.
bool KeyPasses(char32_t character);

// The key-release clamp against the tied control's maximum: the text read
// as a number (1 when it is none), at most `maximum`, 0 made 1. Gives the
// text the field must show, or nothing when the field is empty or already
// shows it, so typing within range leaves the caret alone.
std::optional<std::string> KeyReleaseText(std::string_view text, int maximum);

// The change rule: the number to apply at once, or nothing when the text is
// empty, holds a non-digit or lies outside minimum..maximum.
std::optional<int> AcceptedNumber(std::string_view text, int minimum, int maximum);

// The leave rule: the text that replaces an entry the change rule would not
// accept (the tied control's position), or nothing when the entry stands.
std::optional<std::string> LeaveText(std::string_view text, int minimum, int maximum, int position);

}  // namespace dw
