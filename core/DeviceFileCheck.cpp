#include "core/DeviceFileCheck.h"

#include <system_error>

#include "core/Cfilectl.h"

namespace dw {

DeviceFileCheck CheckDeviceFile(const std::filesystem::path& file) {
  DeviceFileCheck check;
  std::error_code error;
  check.exists = std::filesystem::exists(file, error);
  if (!check.exists) {
    check.status = kDeviceFileMissing;
    return check;
  }
  CustumFileControl control;
  check.kind = control.SetFileName(file);
  if (check.kind == CustumFileControl::kAnimationFile) {
    check.frames = control.CountFrames();
    if (check.frames == 0) check.status = kDeviceFileMissing;
  }
  return check;
}

}  // namespace dw
