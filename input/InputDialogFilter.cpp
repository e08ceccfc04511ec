#include "input/InputDialogFilter.h"

#include <string_view>

#include "input/decode/InputKind.h"

namespace dw {

namespace {

// "caption(*.a,*.b)|*.a;*.b|" for the extensions of the kinds `takes` chooses.
std::string Entry(const std::string& caption, bool (*takes)(InputDialogGroup)) {
  std::string shown;
  std::string patterns;
  for (const InputKindInfo& kind : InputKinds()) {
    if (!takes(kind.group)) continue;
    for (const std::string_view extension : kind.extensions) {
      if (!patterns.empty()) {
        shown += ',';
        patterns += ';';
      }
      shown += "*" + std::string(extension);
      patterns += "*" + std::string(extension);
    }
  }
  return caption + "(" + shown + ")|" + patterns + "|";
}

}  // namespace

std::string InputDialogFilter(const std::string& all, const std::string& stills,
                              const std::string& videos) {
  return Entry(all, [](InputDialogGroup group) { return group != InputDialogGroup::kAnyFile; }) +
         Entry(stills, [](InputDialogGroup group) { return group == InputDialogGroup::kStills; }) +
         Entry(videos, [](InputDialogGroup group) { return group == InputDialogGroup::kVideos; }) +
         "(*.*)|*.*";
}

}  // namespace dw
