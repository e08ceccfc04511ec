/*
 * Supplies the help button's menu, the about window and the steps that open help and web pages.
 * HelpMenu makes its items once with fixed captions; ApplyCatalog recaptions them and TickLanguage
 * marks the language, both relying on LanguageItems having the order of kLanguages. The free
 * functions at the end reach the user only through a Prompter, and show an error box when a help
 * file or browser is not to be had.
 */
#include "shell/ui/Picmunit5.h"

#include <QActionGroup>
#include <system_error>

#include "shell/FileHint.h"
#include "shell/Languages.h"

namespace dw {

// CustomizeWindowHint drops the platform's default title bar buttons, so only the title, system
// menu and close box listed here are requested.
TAbout::TAbout(QWidget* parent, const std::string& title, const VersionRecord& record)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TAbout"));
  setWindowTitle(QString::fromStdString(title));
  // The children have absolute places and no layout, so the size is fixed to match them. The
  // button is centred: (271 - 65) / 2 = 103.
  setFixedSize(271, 87);

  Label1 = new QLabel(QString::fromStdString(AboutLabel(record)), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(10, 14, 251, 26);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(103, 49, 65, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TAbout::Button1Click);
}

void TAbout::Button1Click() { accept(); }

// No space follows "Ver": product "Name" and version "1.2" give "Name Ver1.2".
std::string AboutLabel(const VersionRecord& record) {
  std::string label(record.ProductName);
  label += " Ver";
  label += record.FileVersion;
  return label;
}

HelpMenu::HelpMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("PopupMenu1"));
  Help1 = addAction(QStringLiteral("Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  About1 = addAction(QStringLiteral("About"));
  About1->setObjectName(QStringLiteral("About1"));

  LanguageMenu = addMenu(QStringLiteral("Language"));
  LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
  LanguageMenu->menuAction()->setObjectName(QStringLiteral("Language"));
  // An action group is exclusive by default, so ticking one language unticks the one before.
  auto* group = new QActionGroup(LanguageMenu);
  for (const Language& language : kLanguages) {
    QAction* item = LanguageMenu->addAction(QString::fromUtf8(language.code));
    item->setObjectName(QString::fromUtf8(language.menuItem));
    item->setCheckable(true);
    group->addAction(item);
    // Item i must belong to kLanguages[i], as ApplyCatalog and TickLanguage use one index for
    // both.
    LanguageItems.push_back(item);
  }
}

void HelpMenu::ApplyCatalog(const MessageCatalog& catalog) {
  Help1->setText(QString::fromStdString(catalog.Caption("HelpBtn1")));
  About1->setText(QString::fromStdString(catalog.Caption("HelpBtn2")));
  LanguageMenu->setTitle(QString::fromStdString(catalog.Caption("Language")));
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    LanguageItems[i]->setText(QString::fromStdString(catalog.Caption(kLanguages[i].menuItem)));
  }
}

// Compares with the row LanguageOf returns, not with `code` itself, so the tick follows that
// lookup. setChecked does not emit triggered, so ticking here does not act as a choice by the
// user.
void HelpMenu::TickLanguage(std::string_view code) {
  const Language& chosen = LanguageOf(code);
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    LanguageItems[i]->setChecked(kLanguages[i].code == chosen.code);
  }
}

void HelpMenu::PopUp(const QWidget& window, const QWidget& helpButton) {
  // mapTo requires `window` to be an ancestor of the help button.
  const QPoint buttonInClient = helpButton.mapTo(&window, QPoint(0, 0));
  popup(HelpMenuPosition(window.frameGeometry(), window.height(), buttonInClient.x(),
                         helpButton.height()));
}

// A frame with its top left at (100, 50) and height 630, a client height of 600, and a button at 8
// with height 25 give x = 100 + 8 = 108 and y = 50 + 30 + 25 = 105. The button's own top is not an
// input, so the result fits a button at the top of the client area.
QPoint HelpMenuPosition(const QRect& windowFrame, int clientHeight, int buttonLeft,
                        int buttonHeight) {
  return {windowFrame.left() + buttonLeft,
          windowFrame.top() + (windowFrame.height() - clientHeight) + buttonHeight};
}

std::filesystem::path HelpFilePath(const std::filesystem::path& dataFolder) {
  return dataFolder / "help" / "index.html";
}

void OpenHelpFile(Prompter& prompter, QWidget* window, const std::filesystem::path& helpFile,
                  const ShellErrorTexts& texts) {
  // With an error code the check does not throw; a path that cannot be examined counts as no
  // regular file and leads to the HelpMissing box.
  std::error_code error;
  if (!std::filesystem::is_regular_file(helpFile, error)) {
    prompter.ShowShellError(window, FileHint(texts.HelpMissing, helpFile.string()));
    return;
  }
  prompter.ShowHelp(window, helpFile, texts);
}

void OpenWebPage(Prompter& prompter, QWidget* window, const ShellErrorTexts& texts,
                 const std::string& address) {
  if (!prompter.OpenWebPage(address)) {
    prompter.ShowShellError(window, FileHint(texts.NoBrowser, address));
  }
}

void ShowAbout(Prompter& prompter, QWidget* window, const std::filesystem::path& catalog) {
  prompter.ShowAbout(window, ReadCatalogText(catalog, "Caption", "AboutTitle"));
}

}  // namespace dw
