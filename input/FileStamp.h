#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace dw {

// Tells one state of a file from another: the file the name leads to, its
// size and when it was last written. What was decoded from a file stands
// for it only while its stamp is unchanged.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modifiedNs = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file's stamp now; none when the file cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

}  // namespace dw
