#pragma once

#include <string_view>

namespace dw {

// Statuses of reading and writing device files; 0 is success. The numbers
// are those the status-error box shows.
enum DeviceFileStatus : int {
  kDeviceFileOk = 0,
  kDeviceFileCannotOpen = 1,   // cannot be opened or created, or no device file's name
  kDeviceFileSizeUnknown = 2,  // the size of the file cannot be determined
  kDeviceFileBadCheck = 3,     // a record's check byte is wrong
  kDeviceFileDamaged = 4,      // a magic is wrong, a header length below 9, or the file ends early
  kDeviceFileShortWrite = 5,   // fewer bytes were written than asked
  kDeviceFileUnstorable = 6,   // a depth other than 1, 2, 4 or 8 bits, or a frame too large
  kDeviceFileMissing = 7,      // the file does not exist, or the animation holds no frame
};

// The cause behind a device file status, in plain English words.
std::string_view DeviceFileStatusText(int status);

}  // namespace dw
