#include "cli/DeviceFileName.h"

#include <string>

#include "cli/Commands.h"

namespace dw::cli {

int RefuseCutName(const CustumFileControl& control, const std::filesystem::path& out) {
  if (control.FileName() == out) return 0;
  return Fail(kUsage, out.string(),
              "the name before the extension is longer than " +
                  std::to_string(CustumFileControl::kBaseNameLimit) +
                  " bytes and would be cut to " + control.FileName().filename().string());
}

}  // namespace dw::cli
