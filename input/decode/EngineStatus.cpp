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
      return "the picture is too large";
    case kEngineDamaged:
      return "the picture or video is damaged";
    case kEngineNoFrame:
      return "no such frame in the file";
    default:
      return "unknown picture or video error";
  }
}

}  // namespace dw
