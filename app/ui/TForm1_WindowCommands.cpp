// The main window's own commands: exit and the settings written at close,
// the two error boxes, help, about and the web pages.

#include <QCloseEvent>
#include <QMenu>
#include <QToolButton>

#include "app/DataFolder.h"
#include "app/ui/Application.h"
#include "app/ui/Picmunit1.h"
#include "input/ui/InputPage.h"
#include "shell/ui/Picmunit5.h"

namespace dw {
namespace {

bool EndedByError() {
  const Application* app = Application::Instance();
  return app != nullptr && app->EndedByError();
}

}  // namespace

void TForm1::ConnectHandlers() {
  connect(abbEnd, &QToolButton::clicked, this, &TForm1::abbEndClick);
  connect(pc, &QTabWidget::currentChanged, this, &TForm1::pcChange);
  connect(abbHelp, &QToolButton::clicked, this, &TForm1::abbHelpClick);
  connect(PopupMenu1->Help1, &QAction::triggered, this, &TForm1::Help1Click);
  connect(PopupMenu1->About1, &QAction::triggered, this, &TForm1::About1Click);
  connect(abbHPAccess, &QToolButton::clicked, this, &TForm1::abbHPAccessClick);
  connect(abbFLoad, &QToolButton::clicked, this, &TForm1::abbFLoadClick);
  connect(abbFSave, &QToolButton::clicked, this, &TForm1::abbFSaveClick);
  connect(RecentMenu, &QMenu::aboutToShow, this, &TForm1::FillRecentMenu);
  ConnectPages();
  ConnectLanguageMenu();
}

Answer TForm1::AppException() { return prompter_.ShowUnexpectedError(this, Texts.ErrorTexts); }

void TForm1::ShowStatusError(int status) {
  prompter_.ShowStatusError(this, Texts.ErrorTexts, status);
}

void TForm1::ShowInputError(const std::filesystem::path& file, int status) {
  prompter_.ShowInputError(this, Texts.InputErrors, file, status);
}

void TForm1::abbEndClick() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  // After an unexpected error ended the program, nothing is asked or saved.
  if (EndedByError()) {
    event->accept();
    return;
  }
  if (!Form1CloseQuery()) {
    event->ignore();
    return;
  }
  Form1Close();
  event->accept();
}

bool TForm1::Form1CloseQuery() {
  if (!Output.Unsaved()) {
    return prompter_.ConfirmEnd(nullptr, Texts.EndConfirmCaption, Texts.EndConfirmText) ==
           Answer::Ok;
  }
  switch (prompter_.AskSaveBeforeEnd(this, Texts.EndConfirmCaption, Texts.SaveBeforeEnd)) {
    case EndAnswer::Save:
      // A cancelled or failed save keeps the window open.
      return SaveDeviceFile();
    case EndAnswer::Discard:
      return true;
    case EndAnswer::Cancel:
      break;
  }
  return false;
}

void TForm1::Form1Close() {
  Settings settings;
  settings.Top = y();
  settings.Left = x();
  settings.Caption = windowTitle().toStdString();
  settings.InitMax = isMaximized();
  settings.Panel = Profile;
  settings.DirPicIn = DirPicIn;
  settings.DirImg = DirImg;
  settings.DirPanelIn = DirPanelIn;
  settings.PanelURL = PanelURL;
  settings.AnimeURL = AnimeURL;
  settings.RecentFiles = RecentFiles;
  settings.Levels = Levels;
  settings.Language = language_;
  settings.SmoothScale = TabSheet1->FrameScaling() == Scaling::kArea;
  settings.AskBeforeDotEditsGo = AskBeforeDotEditsGo;
  // A failure leaves the old file as it was and is not reported; the window
  // closes whatever happens.
  try {
    SaveSettings(settingsPaths_, settings);
  } catch (...) {
  }
}

void TForm1::abbHelpClick() { PopupMenu1->PopUp(*this, *abbHelp); }

void TForm1::Help1Click() {
  OpenHelpFile(prompter_, this, HelpFilePath(DataFolder(program_)), Texts.ShellErrors);
}

void TForm1::About1Click() { ShowAbout(prompter_, this, CatalogFile()); }

void TForm1::abbHPAccessClick() { OpenWebPage(prompter_, this, Texts.ShellErrors, AnimeURL); }

}  // namespace dw
