/*
 * Maps a status number to a fixed English phrase; the views point at string literals, so they stay
 * valid throughout the run.
 */
#include "input/decode/AviStatus.h"

namespace dw {

std::string_view AviStatusText(int status) {
  switch (status) {
    case kAviOk:
      return "no error";
    case kAviUnreadable:
      return "the file cannot be opened or read";
    case kAviNotAvi:
      return "not an AVI file";
    case kAviDamaged:
      return "the AVI file is damaged";
    case kAviIndexTooLarge:
      return "the AVI index has too many entries";
    case kAviNoFrame:
      return "no such frame in the AVI file";
    case kAviTimedOut:
      return "reading the AVI file took too long and was given up";
    // Numbers outside the enum, such as 7 or -1, end here.
    default:
      return "unknown AVI error";
  }
}

}  // namespace dw
