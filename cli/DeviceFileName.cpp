/*
 * Vets an output name by letting CustumFileControl take it and comparing the name it kept with the
 * one given. The kind is set even when the name is refused.
 */
#include "cli/DeviceFileName.h"

#include <string>

#include "cli/Commands.h"
#include "core/Cfilectl.h"
#include "core/DeviceFileStatus.h"

namespace dw::cli {

int CheckOutputName(const std::filesystem::path& out, int& kind) {
  CustumFileControl control;
  kind = control.SetFileName(out);
  if (kind == CustumFileControl::kNoDeviceFile) {
    return Fail(kDeviceFileCannotOpen, out.string(), DeviceFileStatusText(kDeviceFileCannotOpen));
  }
  // A name kept unchanged was not cut, so it can be written as given.
  if (control.FileName() == out) return 0;
  return Fail(kUsage, out.string(),
              "the name before the extension is longer than " +
                  std::to_string(CustumFileControl::kBaseNameLimit) +
                  " bytes and would be cut to " + control.FileName().filename().string());
}

}  // namespace dw::cli
