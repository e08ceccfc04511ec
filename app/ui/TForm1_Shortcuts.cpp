// The window's keys, every one a row of the shortcut table.

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QToolButton>
#include <set>

#include "app/ui/Picmunit1.h"
#include "edit/ui/DotPage.h"
#include "edit/ui/FrameStrip.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/ShortcutTable.h"

namespace dw {
namespace {

// Shift with an arrow key moves the frame this many dots.
constexpr int kDotShiftFar = 8;

// A string view need not end in a zero, so its size is passed along.
QString Q(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Makes one action for each different key, not for each row. The action knows only its key;
// RunShortcut looks up the command at the moment of the press, so one key can mean different
// things on different pages.
void TForm1::BuildShortcuts() {
  std::set<std::string_view> bound;
  for (const ShortcutRow& row : Shortcuts()) {
    // Two enabled actions with the same key in one window would be ambiguous to Qt, and neither
    // would be triggered. Later rows of a key therefore add no action, and the action bears the
    // name of the first row.
    if (!bound.insert(row.key).second) continue;
    // A focused edit box keeps the keys that are its own editing keys
    // (Delete, the arrows, Space, Ctrl+Z, Ctrl+A) only because it accepts
    // the shortcut override for them before any of these actions sees them;
    // a key here that is no such key acts from the boxes too.
    const bool inStrip = OnlyInStrip(row.key);
    // The shortcut context is judged from the widget the action is added to, so owner and context
    // belong together: a strip key acts only while the focus is in Panel11, any other key in the
    // whole window. The window is the parent in both cases and deletes the action.
    QWidget* owner = inStrip ? static_cast<QWidget*>(Panel11) : this;
    auto* action = new QAction(this);
    action->setObjectName(Q(row.name));
    action->setShortcut(QKeySequence(Q(row.key), QKeySequence::PortableText));
    action->setShortcutContext(inStrip ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    owner->addAction(action);
    connect(action, &QAction::triggered, this, [this, key = row.key] { RunShortcut(key); });
    ShortcutActions.emplace_back(action, row.key);
  }
  // Page and focus are all that KeySituation reads, so these two signals are enough to keep the
  // actions up to date. The direct call below sets them for the start, before either signal has
  // come.
  connect(pc, &QTabWidget::currentChanged, this, &TForm1::EnableShortcuts);
  connect(qApp, &QApplication::focusChanged, this, &TForm1::EnableShortcuts);
  EnableShortcuts();
}

ShortcutSituation TForm1::KeySituation() const {
  const QWidget* focus = QApplication::focusWidget();
  // The cast needs the tabs to stand in the order of the MainPage values. The focus widget is null
  // when no widget of the program has the focus, and isAncestorOf is true for controls inside the
  // strip but not for the strip itself.
  return {.page = static_cast<MainPage>(pc->currentIndex()),
          .stripFocused = focus != nullptr && Panel11->isAncestorOf(focus)};
}

void TForm1::EnableShortcuts() {
  const ShortcutSituation situation = KeySituation();
  for (const auto& [action, key] : ShortcutActions) {
    // A disabled action does not take its key, so a key without a command here stays free for the
    // focused control.
    action->setEnabled(CommandForKey(key, situation).has_value());
  }
}

void TForm1::RunShortcut(std::string_view key) {
  const ShortcutSituation situation = KeySituation();
  const std::optional<ShortcutCommand> command = CommandForKey(key, situation);
  // The situation is read afresh, and a key that has no command in it does nothing.
  if (!command) return;
  switch (*command) {
    case ShortcutCommand::kPanelStart:
      TabSheet4->exeActStart();
      break;
    case ShortcutCommand::kPanelStop:
      TabSheet4->abbPStopClick();
      break;
    case ShortcutCommand::kPanelPause:
      TabSheet4->exeActPause();
      break;
    case ShortcutCommand::kPanelRepeat:
      TabSheet4->exeActRep();
      break;
    case ShortcutCommand::kPanelNext:
      TabSheet4->exeActNext();
      break;
    case ShortcutCommand::kPanelBack:
      TabSheet4->exeActBack();
      break;
    // The buttons are pressed, so that a key does nothing its button could
    // not do at the moment.
    case ShortcutCommand::kOpenDeviceFile:
      abbFLoad->click();
      break;
    case ShortcutCommand::kSaveDeviceFile:
      abbFSave->click();
      break;
    case ShortcutCommand::kAddPictures:
      abbInPic->click();
      break;
    case ShortcutCommand::kUndo:
      // Undo is run directly and not through a page's button, so the count of the history is
      // tested here in place of the button's enabled state.
      if (Output.History().Count() > 0) ExeUndo();
      break;
    case ShortcutCommand::kHelp:
      Help1Click();
      break;
    case ShortcutCommand::kDeleteFrame:
      Panel11->PressDelete();
      break;
    case ShortcutCommand::kFrameBack:
      Panel11->PressBack();
      break;
    case ShortcutCommand::kFrameNext:
      Panel11->PressNext();
      break;
    case ShortcutCommand::kPlayPause:
      // The same command plays the panel on the panel page and the input pictures elsewhere.
      if (situation.page == MainPage::kPanel) {
        TabSheet4->PlayOrPause();
      } else {
        TabSheet1->PlayOrPause();
      }
      break;
    case ShortcutCommand::kDotPencil:
      TabSheet5->ChooseTool(DotPage::Tool::kPencil);
      break;
    case ShortcutCommand::kDotLine:
      TabSheet5->ChooseTool(DotPage::Tool::kLine);
      break;
    case ShortcutCommand::kDotRectangle:
      TabSheet5->ChooseTool(DotPage::Tool::kRectangle);
      break;
    case ShortcutCommand::kDotFill:
      TabSheet5->ChooseTool(DotPage::Tool::kFill);
      break;
    case ShortcutCommand::kDotEyedropper:
      TabSheet5->ChooseTool(DotPage::Tool::kEyedropper);
      break;
    case ShortcutCommand::kDotSelection:
      TabSheet5->ChooseTool(DotPage::Tool::kSelection);
      break;
    case ShortcutCommand::kDotLevel0:
    case ShortcutCommand::kDotLevel1:
    case ShortcutCommand::kDotLevel2:
    case ShortcutCommand::kDotLevel3:
      // The level is the distance from kDotLevel0, so kDotLevel2 gives 2. This holds only while
      // the four enumerators stay consecutive and in this order.
      TabSheet5->ChooseLevel(static_cast<int>(*command) -
                             static_cast<int>(ShortcutCommand::kDotLevel0));
      break;
    case ShortcutCommand::kDotFrameBack:
      TabSheet5->abbDotBackClick();
      break;
    case ShortcutCommand::kDotFrameNext:
      TabSheet5->abbDotNextClick();
      break;
    case ShortcutCommand::kDotOnion:
      TabSheet5->ToggleOnion();
      break;
    case ShortcutCommand::kDotCopy:
      TabSheet5->abbDotCopyClick();
      break;
    case ShortcutCommand::kDotPaste:
      TabSheet5->abbDotPasteClick();
      break;
    case ShortcutCommand::kDotErase:
      TabSheet5->abbDotEraseClick();
      break;
    case ShortcutCommand::kDotShiftLeft:
      // The first argument moves the frame across and the second down, so left and up are
      // negative. The far variants differ only in the distance: far left passes -8 and 0.
      TabSheet5->ShiftFrame(-1, 0);
      break;
    case ShortcutCommand::kDotShiftRight:
      TabSheet5->ShiftFrame(1, 0);
      break;
    case ShortcutCommand::kDotShiftUp:
      TabSheet5->ShiftFrame(0, -1);
      break;
    case ShortcutCommand::kDotShiftDown:
      TabSheet5->ShiftFrame(0, 1);
      break;
    case ShortcutCommand::kDotShiftLeftFar:
      TabSheet5->ShiftFrame(-kDotShiftFar, 0);
      break;
    case ShortcutCommand::kDotShiftRightFar:
      TabSheet5->ShiftFrame(kDotShiftFar, 0);
      break;
    case ShortcutCommand::kDotShiftUpFar:
      TabSheet5->ShiftFrame(0, -kDotShiftFar);
      break;
    case ShortcutCommand::kDotShiftDownFar:
      TabSheet5->ShiftFrame(0, kDotShiftFar);
      break;
  }
}

}  // namespace dw
