// The language menu: the choice is kept in the settings and takes effect at
// the next start, when the catalog is read.

#include <QAction>

#include "app/CatalogPath.h"
#include "app/CompanionPath.h"
#include "app/ui/Picmunit1.h"
#include "shell/FileHint.h"
#include "shell/Languages.h"
#include "shell/ui/Picmunit5.h"

namespace dw {

std::filesystem::path TForm1::CatalogFile() const {
  return CatalogPath(program_, catalogLanguage_);
}

void TForm1::ConnectLanguageMenu() {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const std::string_view code = kLanguages[i].code;
    connect(PopupMenu1->LanguageItems[i], &QAction::triggered, this,
            [this, code] { LanguageClick(code); });
  }
}

void TForm1::LanguageClick(std::string_view code) {
  PopupMenu1->TickLanguage(code);
  if (code == language_) return;
  language_ = code;
  // A catalog beside the program outranks the setting, so nothing would
  // change; say so rather than promise another language.
  const std::filesystem::path companion = CompanionPath(program_, ".MSG");
  if (CatalogPath(program_, code) == companion) {
    prompter_.ShowNote(this, FileHint(Texts.LanguageBeside, companion.string()));
  } else if (code != catalogLanguage_) {
    prompter_.ShowNote(this, Texts.LanguageNextStart);
  }
}

}  // namespace dw
