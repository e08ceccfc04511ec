/*
 * Picks or assembles the message strings for error boxes from text tables the caller passes in. A
 * status selects its text by index or through a switch over the input causes, and error text 0
 * doubles as the general failure line.
 */
#include "shell/ErrorText.h"

#include "input/InputStatus.h"
#include "shell/FileHint.h"

namespace dw {

std::string StatusErrorText(const ErrorTextTable& errorTexts, int status) {
  // Negative values must leave here: they would pass the signed comparison below and become a huge
  // index in the cast.
  if (status < 0) return errorTexts[0];
  if (status < static_cast<int>(errorTexts.size())) {
    return errorTexts[static_cast<std::size_t>(status)];
  }
  // With 14 entries, status 20 gives "Failed (Error:20)" if text 0 is "Failed", and the bare
  // "Error:20" if text 0 is empty.
  const std::string number = "Error:" + std::to_string(status);
  if (errorTexts[0].empty()) return number;
  return errorTexts[0] + " (" + number + ")";
}

namespace {

const std::string& InputCauseText(const InputErrorTexts& texts, int status) {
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
    case kInputTooManyFrames:
      return texts.TooManyFrames;
    case kInputOutOfMemory:
      return texts.OutOfMemory;
    default:
      return texts.NoPicture;
  }
}

}  // namespace

std::string InputErrorText(const InputErrorTexts& texts, const std::filesystem::path& file,
                           int status) {
  const std::string& cause = InputCauseText(texts, status);
  // Without a file or a template the cause stands alone, so the text never opens with a blank
  // line.
  if (file.empty() || texts.NotAdded.empty()) return cause;
  return FileHint(texts.NotAdded, file.string()) + "\r\n" + cause;
}

std::string UnexpectedErrorText(const ErrorTextTable& errorTexts) {
  return errorTexts[10] + "\r\n" + errorTexts[11] + "\r\n" + errorTexts[12];
}

}  // namespace dw
