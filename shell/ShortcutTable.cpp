#include "shell/ShortcutTable.h"

#include <algorithm>
#include <array>

namespace dw {
namespace {

using enum ShortcutCommand;

constexpr PageSet kPanelPage = Page(MainPage::kPanel);
constexpr ShortcutPlace kAnywhere{};
constexpr ShortcutPlace kOnPanelPage{kPanelPage};
constexpr ShortcutPlace kButOnPanelPage{kEveryPage & ~kPanelPage};
constexpr ShortcutPlace kOnInputOrPanelPage{Page(MainPage::kInput) | kPanelPage};
constexpr ShortcutPlace kInStrip{kEveryPage, true};

// The panel keys come first: Ctrl+S steps the panel page's frame there and
// saves elsewhere.
constexpr std::array kRows{
    ShortcutRow{kPanelStart, "ActStart", "Ctrl+W", kOnPanelPage, "abbPPlay"},
    ShortcutRow{kPanelStop, "ActStop", "Ctrl+Q", kAnywhere, "abbPStop"},
    ShortcutRow{kPanelPause, "ActPause", "Ctrl+E", kOnPanelPage, "abbPPause"},
    ShortcutRow{kPanelRepeat, "ActRepeat", "Ctrl+R", kOnPanelPage, "abbPRep"},
    ShortcutRow{kPanelNext, "ActNext", "Ctrl+S", kOnPanelPage, "PanelNext"},
    ShortcutRow{kPanelBack, "ActBack", "Ctrl+A", kOnPanelPage, "PanelBack"},
    ShortcutRow{kOpenDeviceFile, "ActOpen", "Ctrl+O", kAnywhere, "abbFLoad"},
    ShortcutRow{kSaveDeviceFile, "ActSave", "Ctrl+S", kButOnPanelPage, "abbFSave"},
    ShortcutRow{kAddPictures, "ActAddPictures", "Ctrl+I", kAnywhere, "abbInPic"},
    ShortcutRow{kUndo, "ActUndo", "Ctrl+Z", kAnywhere, "abbUndo"},
    ShortcutRow{kHelp, "ActHelp", "F1", kAnywhere, "abbHelp"},
    ShortcutRow{kDeleteFrame, "ActDeleteFrame", "Del", kInStrip, "abbOutPreDel"},
    ShortcutRow{kFrameBack, "ActFrameBack", "Left", kInStrip, "abbOutPreBack"},
    ShortcutRow{kFrameNext, "ActFrameNext", "Right", kInStrip, "abbOutPreNext"},
    ShortcutRow{kPlayPause, "ActPlayPause", "Space", kOnInputOrPanelPage, "abbInFramePlay"},
};

}  // namespace

std::span<const ShortcutRow> Shortcuts() { return kRows; }

bool Holds(const ShortcutPlace& place, const ShortcutSituation& situation) {
  return (place.pages & Page(situation.page)) != 0 && (!place.inStrip || situation.stripFocused);
}

std::optional<ShortcutCommand> CommandForKey(std::string_view key,
                                             const ShortcutSituation& situation) {
  for (const ShortcutRow& row : kRows) {
    if (row.key == key && Holds(row.place, situation)) return row.command;
  }
  return std::nullopt;
}

bool OnlyInStrip(std::string_view key) {
  return std::all_of(kRows.begin(), kRows.end(),
                     [key](const ShortcutRow& row) { return row.key != key || row.place.inStrip; });
}

std::string_view KeyForHint(std::string_view hint) {
  for (const ShortcutRow& row : kRows) {
    if (row.hint == hint) return row.key;
  }
  return {};
}

}  // namespace dw
