#include "cli/DeviceFileLoad.h"

#include <system_error>

namespace dw::cli {

int LoadDeviceFile(const std::filesystem::path& file, LoadedDeviceFile& loaded) {
  constexpr int kMissingOrEmpty = 7;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return kMissingOrEmpty;
  CustumFileControl control;
  loaded.kind = control.SetFileName(file);
  if (loaded.kind == CustumFileControl::kAnimationFile && control.CountFrames() == 0) {
    return kMissingOrEmpty;
  }
  TLead scratch;
  const int status = control.LoadFrames(loaded.frames, scratch);
  loaded.codes = control.FrameCodes();
  return status;
}

}  // namespace dw::cli
