/*
 * Finds out whether a file can be read by asking for its type first and opening it only if it is
 * regular.
 */
#include "core/FileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace dw {

FileAccess AccessOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Both errors leave the type unknown, which exists() reports as false. They must be tested first
  // or they would pass for kMissing.
  if (error.value() == ELOOP) return FileAccess::kLinkLoop;
  if (error.value() == EACCES) return FileAccess::kUnreadable;
  if (!std::filesystem::exists(status)) return FileAccess::kMissing;
  if (!std::filesystem::is_regular_file(status)) return FileAccess::kNotRegular;
  // Opening is the real test of the read permission. O_NONBLOCK covers a pipe put there since the
  // type was read.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileAccess::kUnreadable;
  close(fd);
  return FileAccess::kReadable;
}

std::string_view FileAccessText(FileAccess access) {
  switch (access) {
    case FileAccess::kReadable:
      return "the file can be read";
    case FileAccess::kMissing:
      return "the file does not exist";
    case FileAccess::kLinkLoop:
      return "its name leads to a loop of symbolic links";
    case FileAccess::kNotRegular:
      return "it is not a regular file";
    case FileAccess::kUnreadable:
      return "the file cannot be read";
  }
  return "unknown access";
}

}  // namespace dw
