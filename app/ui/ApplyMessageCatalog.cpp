/*
 * Writes a message catalog's captions, hints and list entries onto the controls of a window, which
 * it finds by object name at run time and so without knowing the window's class. The helpers each
 * look up one control and do nothing when the name matches none, so a renamed control silently
 * keeps its old text. Lists are filled first, then captions, menu items and tool tips, and the
 * button captions last. A second call on the same window would double the list items.
 */
#include "app/ui/ApplyMessageCatalog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include "shell/CatalogKeys.h"
#include "shell/Languages.h"
#include "shell/ShortcutTable.h"

namespace dw {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString Name(std::string_view name) {
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A page's caption is its tab's text.
bool SetTabText(QWidget& page, const QString& text) {
  // QTabWidget keeps its pages inside a QStackedWidget of its own, so a page's tab widget is its
  // grandparent, not its parent.
  auto* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
  auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  if (tabs == nullptr) return false;
  tabs->setTabText(tabs->indexOf(&page), text);
  return true;
}

// The first matching type decides which setter takes the text; the tab test comes after the
// concrete types and before the fallback.
void SetCaption(QWidget& window, std::string_view name, const QString& text) {
  auto* control = window.findChild<QWidget*>(Name(name));
  if (control == nullptr) return;
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    box->setTitle(text);
  } else if (!SetTabText(*control, text)) {
    // On a class without a text property this only creates a dynamic one, which changes nothing on
    // screen.
    control->setProperty("text", text);
  }
}

void SetVisible(QWidget& window, const char* name, bool visible) {
  if (auto* control = window.findChild<QWidget*>(QString::fromLatin1(name))) {
    control->setVisible(visible);
  }
}

void AppendItems(QWidget& window, const char* list, const std::vector<std::string>& items) {
  auto* combo = window.findChild<QComboBox*>(QString::fromLatin1(list));
  if (combo == nullptr) return;
  for (const std::string& item : items) combo->addItem(Q(item));
}

void SetMenuCaption(QWidget& window, std::string_view action, const QString& text) {
  if (auto* item = window.findChild<QAction*>(Name(action))) item->setText(text);
}

}  // namespace

CatalogTexts ApplyMessageCatalog(QWidget& window, const MessageCatalog& catalog) {
  CatalogTexts texts = ReadCatalogTexts(catalog);

  const CatalogLists lists = ReadCatalogLists(catalog);
  AppendItems(window, "cbEffect", lists.Effect);
  AppendItems(window, "cbDither", lists.Dithering);
  AppendItems(window, "cbCutK", lists.Animation);
  AppendItems(window, "cbFColor", lists.FontColor);
  AppendItems(window, "cbFEffect", lists.FontEffect);
  AppendItems(window, "cbFontB", lists.FontBGColor);
  // The zoom list's fit item heads the catalog's steps.
  AppendItems(window, "cbScale", {catalog.Caption("cbScaleFit")});
  AppendItems(window, "cbScale", lists.Scale);

  for (const std::string_view key : kMainWindowCaptionKeys) {
    // Text colours are chosen by their catalog names, not by swatches.
    if (key == "Label17") {
      SetVisible(window, "cbFColor", true);
      SetVisible(window, "cbFontColor", false);
    }
    SetCaption(window, key, Q(catalog.Caption(key)));
  }

  SetMenuCaption(window, "Help1", Q(catalog.Caption("HelpBtn1")));
  SetMenuCaption(window, "About1", Q(catalog.Caption("HelpBtn2")));
  SetMenuCaption(window, "Language", Q(catalog.Caption("Language")));
  for (const Language& language : kLanguages) {
    SetMenuCaption(window, language.menuItem, Q(catalog.Caption(language.menuItem)));
  }

  for (const std::string_view key : kMainWindowHintKeys) {
    if (auto* control = window.findChild<QWidget*>(Name(key))) {
      QString tip = Q(catalog.Hint(key));
      // The key is added only to a hint that has text, so no tool tip consists of a bare key. A
      // hint "Open" with the key "F3" would read "Open (F3)".
      if (const std::string_view shortcut = KeyForHint(key); !shortcut.empty() && !tip.isEmpty()) {
        tip += QStringLiteral(" (%1)").arg(Name(shortcut));
      }
      control->setToolTip(tip);
    }
  }
  // The swatch list shares the text-colour list's hint.
  if (auto* swatches = window.findChild<QWidget*>(QStringLiteral("cbFontColor"))) {
    swatches->setToolTip(Q(catalog.Hint("cbFColor")));
  }

  // Runs after the caption loop, so a button named in both tables ends with its text from the
  // Buttons section.
  for (const ButtonCaptionKey& entry : kButtonCaptionKeys) {
    SetCaption(window, entry.button, Q(catalog.Text("Buttons", entry.key)));
  }
  return texts;
}

}  // namespace dw
