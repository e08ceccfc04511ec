#pragma once

#include <array>
#include <string_view>

namespace dw {

// A language the program ships a catalog for: its code in the settings
// file, its catalog in the data folder, the language menu's item and the
// [Caption] key of that item's text.
struct Language {
  std::string_view code;
  std::string_view catalogFile;
  std::string_view menuItem;
  std::string_view captionKey;
};

// The first is the default.
inline constexpr std::array kLanguages = {
    Language{"ja", "dotwright.MSG", "LanguageJa", "LanguageJa"},
    Language{"en", "dotwright-en.MSG", "LanguageEn", "LanguageEn"},
};

// The row of `code`; the default for a code no row has.
const Language& LanguageOf(std::string_view code);

}  // namespace dw
