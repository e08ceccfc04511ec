/*
 * Turns the text of a number field into a value or a replacement text. Key release and leaving
 * give a text only when the field must change, while the change rule gives the number itself. All
 * three rest on one parser that saturates instead of overflowing.
 */
#include "core/NumberField.h"

#include <algorithm>
#include <limits>

namespace dw {
namespace {

constexpr char32_t kBackspace = 8;

// A byte above 0x7F, negative or not as a char, lies outside the digits here too.
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// A decimal number with an optional sign; nothing for any other text. A
// number beyond the int range saturates, so it still lies beyond any limit.
std::optional<int> ParseNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !IsAllDigits(text)) return std::nullopt;
  // One past the int maximum, so that a negative number can reach the int minimum; positive ones
  // are capped one lower.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  long long value = 0;
  // Capping after each digit keeps the product small however long the text is.
  for (const char c : text) value = std::min(value * 10 + (c - '0'), kLimit);
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min(value, kLimit - 1));
}

}  // namespace

bool IsAllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

bool KeyPasses(char32_t character) { return IsDigit(character) || character == kBackspace; }

std::optional<std::string> KeyReleaseText(std::string_view text, int maximum) {
  if (text.empty()) return std::nullopt;
  // With a maximum of 50, "120" gives 50, "abc" gives 1 and "007" gives 7, which replaces the
  // text.
  int value = std::min(ParseNumber(text).value_or(1), maximum);
  if (value == 0) value = 1;
  std::string shown = std::to_string(value);
  if (shown == text) return std::nullopt;
  return shown;
}

std::optional<int> AcceptedNumber(std::string_view text, int minimum, int maximum) {
  // Turns away signs, which the parser would take.
  if (text.empty() || !IsAllDigits(text)) return std::nullopt;
  const std::optional<int> value = ParseNumber(text);
  if (!value || *value < minimum || *value > maximum) return std::nullopt;
  return value;
}

std::optional<std::string> LeaveText(std::string_view text, int minimum, int maximum,
                                     int position) {
  if (AcceptedNumber(text, minimum, maximum)) return std::nullopt;
  return std::to_string(position);
}

}  // namespace dw
