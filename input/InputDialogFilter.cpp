/*
 * Builds a file dialog's filter string from the table of input kinds: four caption and pattern
 * pairs, then a fixed one for any file. Entry makes each pair, and its closing bar lets the
 * results be joined as they are.
 */
#include "input/InputDialogFilter.h"

#include <string_view>

#include "input/decode/InputKind.h"

namespace dw {

namespace {

// "caption(*.a,*.b)|*.a;*.b|" for the extensions of the kinds `takes`
// chooses; with their listed ones when `listed`, a list too long to show,
// "caption|*.a;*.b|".
std::string Entry(const std::string& caption, bool (*takes)(InputDialogGroup), bool listed) {
  std::string shown;
  std::string patterns;
  // Extensions bring their own dot, as only the star is put before them. Both lists grow together,
  // so one emptiness test serves both: .a and .b give "*.a,*.b" and "*.a;*.b".
  const auto add = [&](std::string_view extension) {
    if (!patterns.empty()) {
      shown += ',';
      patterns += ';';
    }
    shown += "*" + std::string(extension);
    patterns += "*" + std::string(extension);
  };
  for (const InputKindInfo& kind : InputKinds()) {
    if (!takes(kind.group)) continue;
    for (const std::string_view extension : kind.extensions) add(extension);
    if (!listed) continue;
    for (const std::string_view extension : kind.listedExtensions) add(extension);
  }
  return (listed ? caption : caption + "(" + shown + ")") + "|" + patterns + "|";
}

}  // namespace

std::string InputDialogFilter(const std::string& every, const std::string& own,
                              const std::string& stills, const std::string& videos) {
  // The lambdas capture nothing, which lets them convert to Entry's plain function pointer.
  return Entry(
             every, [](InputDialogGroup) { return true; }, true) +
         Entry(
             own, [](InputDialogGroup group) { return group != InputDialogGroup::kAnyFile; },
             false) +
         Entry(
             stills, [](InputDialogGroup group) { return group == InputDialogGroup::kStills; },
             false) +
         Entry(
             videos, [](InputDialogGroup group) { return group == InputDialogGroup::kVideos; },
             false) +
         "(*.*)|*.*";
}

}  // namespace dw
