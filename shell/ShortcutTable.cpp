/*
 * Keeps the window's key bindings in one constant table and answers each question by scanning it
 * from the top. A row ties a key to a command, the place where it holds and the hint of its
 * control. Row order carries meaning, since the first match decides both the command a key runs
 * and the key a tooltip names. No state is kept here: the caller passes in the current page and
 * the strip's focus.
 */
#include "shell/ShortcutTable.h"

#include <algorithm>
#include <array>

namespace dw {
namespace {

using enum ShortcutCommand;

constexpr PageSet kPanelPage = Page(MainPage::kPanel);
// Empty braces take the defaults of ShortcutPlace, so such a row holds on every page, with or
// without the strip's focus.
constexpr ShortcutPlace kAnywhere{};
constexpr ShortcutPlace kOnPanelPage{kPanelPage};
// Clearing the panel bit makes this the exact complement of kOnPanelPage, so the two Ctrl+S rows
// can never hold at the same time.
constexpr ShortcutPlace kButOnPanelPage{kEveryPage & ~kPanelPage};
constexpr ShortcutPlace kOnInputOrPanelPage{Page(MainPage::kInput) | kPanelPage};
// This covers the dot page too, so the strip's Del, Left and Right overlap with that page's own
// rows while the strip has the focus.
constexpr ShortcutPlace kInStrip{kEveryPage, true};
// Focus in the strip is not excluded here; only the later position of these rows gives the strip
// precedence.
constexpr ShortcutPlace kOnDotPage{Page(MainPage::kDots)};

// The panel keys come first: Ctrl+S steps the panel page's frame there and
// saves elsewhere. The dot page's keys come after the strip's, so that
// Delete and the arrows act on the strip while it has the focus.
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
    ShortcutRow{kDotPencil, "ActDotPen", "B", kOnDotPage, "abbDotPen"},
    ShortcutRow{kDotLine, "ActDotLine", "L", kOnDotPage, "abbDotLine"},
    ShortcutRow{kDotRectangle, "ActDotRect", "R", kOnDotPage, "abbDotRect"},
    ShortcutRow{kDotFill, "ActDotFill", "G", kOnDotPage, "abbDotFill"},
    ShortcutRow{kDotEyedropper, "ActDotPick", "I", kOnDotPage, "abbDotPick"},
    ShortcutRow{kDotSelection, "ActDotSelect", "M", kOnDotPage, "abbDotSelect"},
    ShortcutRow{kDotLevel0, "ActDotLevel0", "1", kOnDotPage, "abbDotLevel0"},
    ShortcutRow{kDotLevel1, "ActDotLevel1", "2", kOnDotPage, "abbDotLevel1"},
    ShortcutRow{kDotLevel2, "ActDotLevel2", "3", kOnDotPage, "abbDotLevel2"},
    ShortcutRow{kDotLevel3, "ActDotLevel3", "4", kOnDotPage, "abbDotLevel3"},
    ShortcutRow{kDotFrameBack, "ActDotBack", "[", kOnDotPage, "abbDotBack"},
    ShortcutRow{kDotFrameNext, "ActDotNext", "]", kOnDotPage, "abbDotNext"},
    ShortcutRow{kDotOnion, "ActDotOnion", "O", kOnDotPage, "ckDotOnion"},
    ShortcutRow{kDotCopy, "ActDotCopy", "Ctrl+C", kOnDotPage, "abbDotCopy"},
    ShortcutRow{kDotPaste, "ActDotPaste", "Ctrl+V", kOnDotPage, "abbDotPaste"},
    ShortcutRow{kDotErase, "ActDotErase", "Del", kOnDotPage, "abbDotErase"},
    ShortcutRow{kDotShiftLeft, "ActDotLeft", "Left", kOnDotPage, "DotShiftLeft"},
    ShortcutRow{kDotShiftRight, "ActDotRight", "Right", kOnDotPage, "DotShiftRight"},
    ShortcutRow{kDotShiftUp, "ActDotUp", "Up", kOnDotPage, "DotShiftUp"},
    ShortcutRow{kDotShiftDown, "ActDotDown", "Down", kOnDotPage, "DotShiftDown"},
    ShortcutRow{kDotShiftLeftFar, "ActDotLeftFar", "Shift+Left", kOnDotPage, "DotShiftLeftFar"},
    ShortcutRow{kDotShiftRightFar, "ActDotRightFar", "Shift+Right", kOnDotPage,
                "DotShiftRightFar"},
    ShortcutRow{kDotShiftUpFar, "ActDotUpFar", "Shift+Up", kOnDotPage, "DotShiftUpFar"},
    ShortcutRow{kDotShiftDownFar, "ActDotDownFar", "Shift+Down", kOnDotPage, "DotShiftDownFar"},
};

}  // namespace

// The span views a table with static lifetime, so a caller may keep it.
std::span<const ShortcutRow> Shortcuts() { return kRows; }

// Both conditions must be met. On the dot page the page bit is 1 << 4 = 16; without the strip's
// focus a kInStrip row passes the page test but fails the second one, while a kOnDotPage row
// passes both.
bool Holds(const ShortcutPlace& place, const ShortcutSituation& situation) {
  return (place.pages & Page(situation.page)) != 0 && (!place.inStrip || situation.stripFocused);
}

// Keys are compared as exact text, so the caller must spell them as the table does: "Del", not
// "Delete". On the dot page "Del" gives kDeleteFrame while the strip has the focus and otherwise
// falls through to kDotErase.
std::optional<ShortcutCommand> CommandForKey(std::string_view key,
                                             const ShortcutSituation& situation) {
  for (const ShortcutRow& row : kRows) {
    if (row.key == key && Holds(row.place, situation)) return row.command;
  }
  return std::nullopt;
}

// A key without any row also gives true, because no row contradicts it. "Del" gives false, as its
// dot page row holds outside the strip.
bool OnlyInStrip(std::string_view key) {
  return std::all_of(kRows.begin(), kRows.end(),
                     [key](const ShortcutRow& row) { return row.key != key || row.place.inStrip; });
}

// Place is ignored here: "abbFSave" gives "Ctrl+S" whatever page is showing. The view points at a
// string literal and does not expire.
std::string_view KeyForHint(std::string_view hint) {
  for (const ShortcutRow& row : kRows) {
    if (row.hint == hint) return row.key;
  }
  return {};
}

}  // namespace dw
