/*
 * Checks a chosen device file ahead of loading and finds the cause of a refusal. CheckDeviceFile
 * tests that the file exists, has CustumFileControl classify its name and, for an animation file,
 * count its frames. A count of 0 sends the path to WhyUncounted, which opens the file once more to
 * tell an unreadable file, a wrong header and an empty animation apart. The status is the same in
 * all these cases; only the refusal differs.
 */
#include "core/DeviceFileCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "core/Cfilectl.h"
#include "core/FileAccess.h"

namespace dw {

namespace {

DeviceFileRefusal RefusalOf(FileAccess access) {
  switch (access) {
    case FileAccess::kReadable:
      return DeviceFileRefusal::kNone;
    case FileAccess::kMissing:
      return DeviceFileRefusal::kMissing;
    case FileAccess::kLinkLoop:
      return DeviceFileRefusal::kLinkLoop;
    case FileAccess::kNotRegular:
      return DeviceFileRefusal::kNotRegular;
    case FileAccess::kUnreadable:
      break;
  }
  return DeviceFileRefusal::kUnreadable;
}

// Why an animation file's header gave no count: read again only to say so.
DeviceFileRefusal WhyUncounted(const std::filesystem::path& file) {
  if (const FileAccess access = AccessOf(file); access != FileAccess::kReadable) {
    return RefusalOf(access);
  }
  // O_NONBLOCK keeps open from waiting if a pipe has taken the file's place since AccessOf looked.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return DeviceFileRefusal::kUnreadable;
  std::uint8_t header[4];
  ssize_t got = 0;
  // A signal can interrupt read before a byte arrives; that is no fault of the file, so it is
  // tried again.
  do {
    got = read(fd, header, sizeof header);
  } while (got < 0 && errno == EINTR);
  close(fd);
  if (got < 0) return DeviceFileRefusal::kUnreadable;
  // A file of three bytes gives got 3 and is refused here even if it starts with "qa".
  if (got < static_cast<ssize_t>(sizeof header) || header[0] != 'q' || header[1] != 'a') {
    return DeviceFileRefusal::kNotDeviceFile;
  }
  return DeviceFileRefusal::kNoFrames;
}

}  // namespace

DeviceFileCheck CheckDeviceFile(const std::filesystem::path& file) {
  DeviceFileCheck check;
  std::error_code error;
  // The error_code overload does not throw. It also gives false when the path cannot be followed,
  // so AccessOf has to separate a missing file from a link loop or a denied folder.
  check.exists = std::filesystem::exists(file, error);
  if (!check.exists) {
    check.status = kDeviceFileMissing;
    check.refusal = RefusalOf(AccessOf(file));
    return check;
  }
  CustumFileControl control;
  // CountFrames takes no path, so the name must be set first.
  check.kind = control.SetFileName(file);
  if (check.kind == CustumFileControl::kAnimationFile) {
    check.frames = control.CountFrames();
    if (check.frames == 0) {
      check.status = kDeviceFileMissing;
      check.refusal = WhyUncounted(file);
    }
  }
  return check;
}

std::string_view DeviceFileRefusalText(DeviceFileRefusal refusal) {
  switch (refusal) {
    case DeviceFileRefusal::kNone:
      return "no refusal";
    case DeviceFileRefusal::kMissing:
      return FileAccessText(FileAccess::kMissing);
    case DeviceFileRefusal::kLinkLoop:
      return FileAccessText(FileAccess::kLinkLoop);
    case DeviceFileRefusal::kNotRegular:
      return FileAccessText(FileAccess::kNotRegular);
    case DeviceFileRefusal::kUnreadable:
      return FileAccessText(FileAccess::kUnreadable);
    case DeviceFileRefusal::kNotDeviceFile:
      return "it is not a device animation file: it does not start with \"qa\" and a frame count";
    case DeviceFileRefusal::kNoFrames:
      return "the animation holds no frame";
  }
  return "unknown refusal";
}

}  // namespace dw
