#include "input/InputStatus.h"

#include "input/decode/EngineStatus.h"

namespace dw {

std::string_view InputStatusText(int status) {
  switch (status) {
    case kInputOk:
      return "no error";
    case kInputUnreadable:
      return "the file is missing or cannot be read";
    case kInputNoPicture:
      return "no picture could be decoded from it";
    default:
      return EngineStatusText(status);
  }
}

}  // namespace dw
