#include "shell/ErrorText.h"

#include "input/InputStatus.h"

namespace dw {

std::string StatusErrorText(const ErrorTextTable& errorTexts, int status) {
  if (status < 0) return errorTexts[0];
  if (status < static_cast<int>(errorTexts.size())) {
    return errorTexts[static_cast<std::size_t>(status)];
  }
  return "Error:" + std::to_string(status);
}

std::string InputErrorText(const InputErrorTexts& texts, int status) {
  switch (status) {
    case kInputUnreadable:
      return texts.Unreadable;
    case kInputNotPicture:
      return texts.NotPicture;
    case kInputDamaged:
      return texts.Damaged;
    case kInputTooLarge:
      return texts.TooLarge;
    case kInputNoDecoder:
      return texts.NoDecoder;
    case kInputTimedOut:
      return texts.TimedOut;
    default:
      return texts.NoPicture;
  }
}

std::string UnexpectedErrorText(const ErrorTextTable& errorTexts) {
  return errorTexts[10] + "\r\n" + errorTexts[11] + "\r\n" + errorTexts[12];
}

}  // namespace dw
