#pragma once

#include <filesystem>
#include <string>

#include "shell/CatalogTexts.h"

namespace dw {

// The catalog's error text shown when a generation would take the output
// frames past their limit.
inline constexpr int kFrameLimitErrorText = 9;
// The catalog's error text shown on the panel page in place of a panel
// picture that is missing or no Windows bitmap.
inline constexpr int kMissingPanelErrorText = 8;

// The text of the status-error box: the catalog's error text 0 for a
// negative status, the text of that number for 0 to 13. Above 13, where the
// catalog has no text of its own, error text 0 says that it failed and
// "Error:" with the number (no space) follows in brackets.
std::string StatusErrorText(const ErrorTextTable& errorTexts, int status);

// The text of the status-error box for an input file that was not added:
// the catalog's input error text of its cause (an InputStatus); a status
// with no text of its own gets the text of no picture coming out. With a
// `file`, a line naming it comes first.
std::string InputErrorText(const InputErrorTexts& texts, const std::filesystem::path& file,
                           int status);

// The text of the unexpected-error box: error texts 10, 11 and 12 on three
// lines, joined by CR LF.
std::string UnexpectedErrorText(const ErrorTextTable& errorTexts);

}  // namespace dw
