#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/Getmes.h"
#include "shell/VersionRecord.h"
#include "shell/ui/Prompter.h"

namespace dw {

// The about window: the product name and version, and OK.
class TAbout : public QDialog {
  Q_OBJECT

 public:
  TAbout(QWidget* parent, const std::string& title, const VersionRecord& record = kVersionRecord);

  QLabel* Label1;
  QPushButton* Button1;

 public slots:
  void Button1Click();
};

// The label of the about window: the product name, " Ver" and the version.
std::string AboutLabel(const VersionRecord& record);

// The menu behind the help button.
class HelpMenu : public QMenu {
  Q_OBJECT

 public:
  explicit HelpMenu(QWidget* parent);

  // [Caption] HelpBtn1 and HelpBtn2, empty when the catalog lacks them.
  void ApplyCatalog(const MessageCatalog& catalog);
  // Opens the menu below the help button of `window` and returns at once; the
  // chosen item's action triggers.
  void PopUp(const QWidget& window, const QWidget& helpButton);

  // Ticks the language menu's item of the language `code`.
  void TickLanguage(std::string_view code);

  QAction* Help1;
  QAction* About1;
  // The language menu: one checkable item a row of kLanguages, in its order.
  QMenu* LanguageMenu;
  std::vector<QAction*> LanguageItems;
};

// Where the help menu opens: x is the window's left edge plus the button's
// left, y the window's top edge plus the height of its frame and title
// (window height minus client height) plus the button's height.
QPoint HelpMenuPosition(const QRect& windowFrame, int clientHeight, int buttonLeft,
                        int buttonHeight);

// The help page shipped in the data folder.
std::filesystem::path HelpFilePath(const std::filesystem::path& dataFolder);

// Shows the help file in the help viewer; a file that is missing, or no
// regular file, shows the box of texts.HelpMissing instead.
void OpenHelpFile(Prompter& prompter, QWidget* window, const std::filesystem::path& helpFile,
                  const ShellErrorTexts& texts);

// Hands `address` to the user's browser; when none can be started, the box
// of texts.NoBrowser says so.
void OpenWebPage(Prompter& prompter, QWidget* window, const ShellErrorTexts& texts,
                 const std::string& address);

// Shows the about window titled with [Caption] AboutTitle of the catalog file
// at `catalog`, read now.
void ShowAbout(Prompter& prompter, QWidget* window, const std::filesystem::path& catalog);

}  // namespace dw
