#include "cli/DeviceFileLoad.h"

#include "core/DeviceFileCheck.h"

namespace dw::cli {

DeviceFileStatus LoadDeviceFile(const std::filesystem::path& file, LoadedDeviceFile& loaded) {
  const DeviceFileCheck check = CheckDeviceFile(file);
  loaded.kind = check.kind;
  if (check.status != kDeviceFileOk) {
    loaded.cause = DeviceFileRefusalText(check.refusal);
    return check.status;
  }
  CustumFileControl control;
  control.SetFileName(file);
  TLead scratch;
  const DeviceFileStatus status = control.LoadFrames(loaded.frames, scratch);
  loaded.codes = control.FrameCodes();
  loaded.cause = DeviceFileStatusText(status);
  return status;
}

}  // namespace dw::cli
