/*
 * Turns the two typed entries into a frame range, or into nothing when either is not a number or
 * breaks its bound.
 */
#include "edit/FrameRange.h"

#include <charconv>
#include <system_error>

namespace dw {
namespace {

// A whole number, optionally signed, with nothing else around it.
std::optional<int> WholeNumber(std::string_view text) {
  // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" parses as 12 but stops before the a, which the end pointer shows.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<FrameRange> AcceptFrameRange(std::string_view first, std::string_view last,
                                           int frameCount) {
  const std::optional<int> start = WholeNumber(first);
  if (!start || *start <= 0) return std::nullopt;
  const std::optional<int> end = WholeNumber(last);
  if (!end || *end > frameCount) return std::nullopt;
  return FrameRange{*start, *end};
}

}  // namespace dw
