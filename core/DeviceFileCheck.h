#pragma once

#include <filesystem>

#include "core/DeviceFileStatus.h"

namespace dw {

// What a device file chosen for loading offers, found before anything is
// asked or read.
struct DeviceFileCheck {
  bool exists = false;
  // kDeviceFileMissing when the file does not exist or is an animation file
  // whose header counts no frame (or cannot be read); else ok.
  DeviceFileStatus status = kDeviceFileOk;
  // CustumFileControl's kind of the name.
  int kind = 0;
  // The frames an animation file's header counts; 1 for any other name (a
  // name that is no device file's is refused by the load itself).
  int frames = 1;
};

DeviceFileCheck CheckDeviceFile(const std::filesystem::path& file);

}  // namespace dw
