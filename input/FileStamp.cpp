/*
 * Reads a file's stamp with stat, which follows symbolic links, so a link gets the stamp of its
 * target.
 */
#include "input/FileStamp.h"

#include <sys/stat.h>

namespace dw {

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileStamp{status.st_dev, status.st_ino, status.st_size,
                   std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace dw
