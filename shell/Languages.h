#pragma once

#include <array>
#include <string_view>

namespace dw {

// A language the program ships a catalog for: its code in the settings
// file, its catalog in the data folder, and the name of its item in the
// language menu, which is also the [Caption] key of the item's text.
struct Language {
  std::string_view code;
  std::string_view catalogFile;
  std::string_view menuItem;
};

// The first is the default.
inline constexpr std::array kLanguages = {
    Language{"ja", "dotwright.MSG", "LanguageJa"},
    Language{"en", "dotwright-en.MSG", "LanguageEn"},
};

// The row of `code`; the default for a code no row has.
const Language& LanguageOf(std::string_view code);

}  // namespace dw
