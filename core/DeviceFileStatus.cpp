/*
 * Turns a status number into words. The parameter is an int, so numbers outside the enum are
 * accepted too: 8 gives "unknown error".
 */
#include "core/DeviceFileStatus.h"

namespace dw {

std::string_view DeviceFileStatusText(int status) {
  switch (status) {
    case kDeviceFileOk:
      return "success";
    case kDeviceFileCannotOpen:
      return "the file cannot be opened or created, or its name does not end in .qml or .qma";
    case kDeviceFileSizeUnknown:
      return "the size of the file cannot be determined";
    case kDeviceFileBadCheck:
      return "a frame record's check byte is wrong: the file is damaged";
    case kDeviceFileDamaged:
      return "the file is damaged or ends too early (wrong magic, short header or record)";
    case kDeviceFileShortWrite:
      return "fewer bytes were written than asked: the disk may be full";
    case kDeviceFileUnstorable:
      return "a frame has a depth other than 1, 2, 4 or 8 bits per dot, or more than 256 dots a "
             "side";
    case kDeviceFileMissing:
      return "the file does not exist, or the animation holds no frame";
    // A status added to the enum needs its own case above. Because of this default, the compiler
    // does not warn about a missing one.
    default:
      return "unknown error";
  }
}

}  // namespace dw
