#pragma once

#include <filesystem>
#include <string_view>

#include "core/DeviceFileStatus.h"

namespace dw {

// Why the check refused a file, for a message that names the cause; the
// status stays the one the load reports.
enum class DeviceFileRefusal {
  kNone,
  kMissing,        // nothing of that name
  kLinkLoop,       // its symbolic links lead round in a loop
  kNotRegular,     // a folder, pipe or device
  kUnreadable,     // it cannot be opened or read
  kNotDeviceFile,  // an animation file that does not start with "qa" and a count
  kNoFrames,       // an animation whose header counts no frame
};

// What a device file chosen for loading offers, found before anything is
// asked or read.
struct DeviceFileCheck {
  bool exists = false;
  // kDeviceFileMissing when the file does not exist or is an animation file
  // whose header counts no frame (or cannot be read); else ok.
  DeviceFileStatus status = kDeviceFileOk;
  DeviceFileRefusal refusal = DeviceFileRefusal::kNone;
  // CustumFileControl's kind of the name.
  int kind = 0;
  // The frames an animation file's header counts; 1 for any other name (a
  // name that is no device file's is refused by the load itself).
  int frames = 1;
};

DeviceFileCheck CheckDeviceFile(const std::filesystem::path& file);

// The cause behind a refusal, in plain English words.
std::string_view DeviceFileRefusalText(DeviceFileRefusal refusal);

}  // namespace dw
