#include "shell/ShortcutTable.h"

#include <array>

namespace dw {
namespace {

using enum ShortcutCommand;
using enum ShortcutPlace;

// The panel keys come first: Ctrl+S steps the panel page's frame there and
// saves elsewhere.
constexpr std::array kRows{
    ShortcutRow{kPanelStart, "ActStart", "Ctrl+W", kPanelPage, "abbPPlay"},
    ShortcutRow{kPanelStop, "ActStop", "Ctrl+Q", kAnyPage, "abbPStop"},
    ShortcutRow{kPanelPause, "ActPause", "Ctrl+E", kPanelPage, "abbPPause"},
    ShortcutRow{kPanelRepeat, "ActRepeat", "Ctrl+R", kPanelPage, "abbPRep"},
    ShortcutRow{kPanelNext, "ActNext", "Ctrl+S", kPanelPage, "PanelNext"},
    ShortcutRow{kPanelBack, "ActBack", "Ctrl+A", kPanelPage, "PanelBack"},
    ShortcutRow{kOpenDeviceFile, "ActOpen", "Ctrl+O", kAnyPage, "abbFLoad"},
    ShortcutRow{kSaveDeviceFile, "ActSave", "Ctrl+S", kAllButPanelPage, "abbFSave"},
    ShortcutRow{kAddPictures, "ActAddPictures", "Ctrl+I", kAnyPage, "abbInPic"},
    ShortcutRow{kUndo, "ActUndo", "Ctrl+Z", kAnyPage, "abbUndo"},
    ShortcutRow{kHelp, "ActHelp", "F1", kAnyPage, "abbHelp"},
    ShortcutRow{kDeleteFrame, "ActDeleteFrame", "Del", kFrameStrip, "abbOutPreDel"},
    ShortcutRow{kFrameBack, "ActFrameBack", "Left", kFrameStrip, "abbOutPreBack"},
    ShortcutRow{kFrameNext, "ActFrameNext", "Right", kFrameStrip, "abbOutPreNext"},
    ShortcutRow{kPlayPause, "ActPlayPause", "Space", kInputOrPanelPage, "abbInFramePlay"},
};

bool Holds(ShortcutPlace place, const ShortcutSituation& situation) {
  switch (place) {
    case kAnyPage:
      return true;
    case kPanelPage:
      return situation.panelPage;
    case kAllButPanelPage:
      return !situation.panelPage;
    case kInputOrPanelPage:
      return situation.inputPage || situation.panelPage;
    case kFrameStrip:
      return situation.stripFocused;
  }
  return false;
}

}  // namespace

std::span<const ShortcutRow> Shortcuts() { return kRows; }

std::optional<ShortcutCommand> CommandForKey(std::string_view key,
                                             const ShortcutSituation& situation) {
  for (const ShortcutRow& row : kRows) {
    if (row.key == key && Holds(row.place, situation)) return row.command;
  }
  return std::nullopt;
}

std::string_view KeyForHint(std::string_view hint) {
  for (const ShortcutRow& row : kRows) {
    if (row.hint == hint) return row.key;
  }
  return {};
}

}  // namespace dw
