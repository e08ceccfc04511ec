/*
 * Finds a language by exact comparison of its code; the returned reference points into the
 * constant table and stays valid throughout the run.
 */
#include "shell/Languages.h"

#include <algorithm>

namespace dw {

const Language& LanguageOf(std::string_view code) {
  const auto* row =
      std::find_if(kLanguages.begin(), kLanguages.end(),
                   [code](const Language& language) { return language.code == code; });
  return row != kLanguages.end() ? *row : kLanguages.front();
}

}  // namespace dw
