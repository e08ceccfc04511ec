#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "shell/PageChange.h"

namespace dw {

// What a key does.
enum class ShortcutCommand {
  kPanelStart,
  kPanelStop,
  kPanelPause,
  kPanelRepeat,
  kPanelNext,
  kPanelBack,
  kOpenDeviceFile,
  kSaveDeviceFile,
  kAddPictures,
  kUndo,
  kHelp,
  kDeleteFrame,
  kFrameBack,
  kFrameNext,
  kPlayPause,
  // The dot page's tools, levels, frame steps, onion skin, selection and
  // shifts of the frame.
  kDotPencil,
  kDotLine,
  kDotRectangle,
  kDotFill,
  kDotEyedropper,
  kDotSelection,
  kDotLevel0,
  kDotLevel1,
  kDotLevel2,
  kDotLevel3,
  kDotFrameBack,
  kDotFrameNext,
  kDotOnion,
  kDotCopy,
  kDotPaste,
  kDotErase,
  kDotShiftLeft,
  kDotShiftRight,
  kDotShiftUp,
  kDotShiftDown,
  kDotShiftLeftFar,
  kDotShiftRightFar,
  kDotShiftUpFar,
  kDotShiftDownFar,
};

// A set of pages, one bit a page.
using PageSet = unsigned;
constexpr PageSet Page(MainPage page) { return 1U << static_cast<unsigned>(page); }
inline constexpr PageSet kEveryPage = ~0U;

// Where a key holds: on the pages of `pages`, and only while the frame
// strip has the focus when `inStrip`.
struct ShortcutPlace {
  PageSet pages = kEveryPage;
  bool inStrip = false;
};

// One binding: `name` is the window's action for the key (the first row of
// a key names it), `key` in the portable text form ("Ctrl+O"), `hint` the
// catalog's [Hint] key of the control the command stands for, whose tooltip
// names the key.
struct ShortcutRow {
  ShortcutCommand command;
  std::string_view name;
  std::string_view key;
  ShortcutPlace place;
  std::string_view hint;
};

// Every key the window binds, a key bound on several places once a place.
// An edit box with the focus keeps its own editing keys: it claims them
// before the window's shortcuts see them.
std::span<const ShortcutRow> Shortcuts();

// What the window is doing when a key comes.
struct ShortcutSituation {
  MainPage page = MainPage::kInput;
  bool stripFocused = false;
};

bool Holds(const ShortcutPlace& place, const ShortcutSituation& situation);

// The command `key` runs in `situation`: the first of its rows that holds
// there, or none.
std::optional<ShortcutCommand> CommandForKey(std::string_view key,
                                             const ShortcutSituation& situation);

// Whether every row of `key` holds only in the frame strip.
bool OnlyInStrip(std::string_view key);

// The key of the first row whose hint is `hint`, or empty: the key a
// control's tooltip names.
std::string_view KeyForHint(std::string_view hint);

}  // namespace dw
