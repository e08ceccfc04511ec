/*
 * Maps picture status numbers to short phrases. The views point at string literals, so they stay
 * valid for the whole run.
 */
#include "input/decode/PictureStatus.h"

namespace dw {

std::string_view PictureStatusText(int status) {
  switch (status) {
    case kPictureOk:
      return "no error";
    case kPictureUnreadable:
      return "the file cannot be opened or read";
    case kPictureNotThisKind:
      return "not a picture of the kind it was read as";
    case kPictureTooLarge:
      return "the picture is too large";
    case kPictureDamaged:
      return "the picture is damaged or cut short";
    case kPictureUnsupported:
      return "a variant of the picture format that is not decoded here";
    case kPictureTooManyScans:
      return "the picture has too many scans";
    case kPictureNoDecoder:
      return "the picture decoder could not be set up";
    case kPictureUnknownKind:
      return "the file name names no kind of picture read here";
    // The parameter is a plain int, so numbers outside the enum can arrive and end here, as would
    // a new status without its own case.
    default:
      return "unknown picture error";
  }
}

}  // namespace dw
