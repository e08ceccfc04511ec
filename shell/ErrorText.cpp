#include "shell/ErrorText.h"

namespace dw {

std::string StatusErrorText(const ErrorTextTable& errorTexts, int status) {
  if (status < 0) return errorTexts[0];
  if (status < static_cast<int>(errorTexts.size())) {
    return errorTexts[static_cast<std::size_t>(status)];
  }
  return "Error:" + std::to_string(status);
}

std::string UnexpectedErrorText(const ErrorTextTable& errorTexts) {
  return errorTexts[10] + "\r\n" + errorTexts[11] + "\r\n" + errorTexts[12];
}

}  // namespace dw
