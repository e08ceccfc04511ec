#pragma once

#include <optional>
#include <span>
#include <string_view>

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
};

// Where a key holds.
enum class ShortcutPlace {
  kAnyPage,
  kPanelPage,
  kAllButPanelPage,
  kInputOrPanelPage,
  // Only while the frame strip has the focus.
  kFrameStrip,
};

// One binding: `name` is the window's action for the key (the first row of
// a key names it), `key` in the portable text form ("Ctrl+O"), `hint` the
// catalog's [Hint] key of the control the command stands for.
struct ShortcutRow {
  ShortcutCommand command;
  std::string_view name;
  std::string_view key;
  ShortcutPlace place;
  std::string_view hint;
};

// Every key the window binds. An edit box with the focus keeps its own
// editing keys: it claims them before the window's shortcuts see them.
std::span<const ShortcutRow> Shortcuts();

// What the window is doing when a key comes.
struct ShortcutSituation {
  bool inputPage = false;
  bool panelPage = false;
  bool stripFocused = false;
};

// The command `key` runs in `situation`: the first of its rows that holds
// there, or none.
std::optional<ShortcutCommand> CommandForKey(std::string_view key,
                                             const ShortcutSituation& situation);

// The key of the first row whose hint is `hint`, or empty: the key a
// control's tooltip names.
std::string_view KeyForHint(std::string_view hint);

}  // namespace dw
