/*
 * Turns a loader status into a short English phrase for messages; each phrase is a string literal,
 * so the returned view stays valid for the whole run.
 */
#include "input/decode/EngineStatus.h"

namespace dw {

std::string_view EngineStatusText(int status) {
  switch (status) {
    case kEngineOk:
      return "no error";
    case kEngineUnreadable:
      return "the file cannot be opened or read";
    case kEngineNotMedia:
      return "not a picture or video file";
    case kEngineNoDecoder:
      return "no decoder for the video";
    case kEngineTooLarge:
      return "the picture is beyond the limits (too large, or too many scans)";
    case kEngineDamaged:
      return "the picture or video is damaged";
    case kEngineNoFrame:
      return "no such frame in the file";
    case kEngineTimedOut:
      return "reading the file took too long";
    case kEngineStopped:
      return "reading the file was stopped";
    // Any number without a case ends here, including 7, which the enum leaves to the input store.
    default:
      return "unknown picture or video error";
  }
}

}  // namespace dw
