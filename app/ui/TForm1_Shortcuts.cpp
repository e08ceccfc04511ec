// The window's keys, every one a row of the shortcut table.

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QToolButton>
#include <set>

#include "app/ui/Picmunit1.h"
#include "edit/ui/FrameStrip.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/ShortcutTable.h"

namespace dw {
namespace {

QString Q(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void TForm1::BuildShortcuts() {
  std::set<std::string_view> bound;
  for (const ShortcutRow& row : Shortcuts()) {
    if (!bound.insert(row.key).second) continue;
    // A focused edit box claims its own editing keys (Delete, the arrows,
    // Space, Ctrl+Z, Ctrl+A) through Qt's shortcut override before any of
    // these actions sees them.
    const bool inStrip = row.place == ShortcutPlace::kFrameStrip;
    QWidget* owner = inStrip ? static_cast<QWidget*>(Panel11) : this;
    auto* action = new QAction(this);
    action->setObjectName(Q(row.name));
    action->setShortcut(QKeySequence(Q(row.key), QKeySequence::PortableText));
    action->setShortcutContext(inStrip ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    owner->addAction(action);
    connect(action, &QAction::triggered, this, [this, key = row.key] { RunShortcut(key); });
  }
}

void TForm1::RunShortcut(std::string_view key) {
  const QWidget* focus = QApplication::focusWidget();
  const ShortcutSituation situation{
      .inputPage = pc->currentWidget() == TabSheet1,
      .panelPage = PanelPageActive(),
      .stripFocused = focus != nullptr && Panel11->isAncestorOf(focus),
  };
  const std::optional<ShortcutCommand> command = CommandForKey(key, situation);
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
      if (situation.panelPage) {
        TabSheet4->PlayOrPause();
      } else {
        TabSheet1->PlayOrPause();
      }
      break;
  }
}

}  // namespace dw
