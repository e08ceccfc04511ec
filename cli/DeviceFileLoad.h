#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/Cfilectl.h"
#include "core/engine/TLead.h"

namespace dw::cli {

struct LoadedDeviceFile {
  int kind = CustumFileControl::kNoDeviceFile;
  TLead frames;
  // The colour code of each record, in file order.
  std::vector<std::uint8_t> codes;
  // Why the load failed, in plain words.
  std::string_view cause;
};

// Loads a device file as the program's load does: a missing file or an
// animation without frames gives kDeviceFileMissing, otherwise the reader's
// status.
DeviceFileStatus LoadDeviceFile(const std::filesystem::path& file, LoadedDeviceFile& loaded);

}  // namespace dw::cli
