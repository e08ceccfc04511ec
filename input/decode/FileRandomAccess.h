#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "input/decode/RandomAccess.h"

namespace dw {

// Random access to a regular file through positioned reads; nothing of the
// file is held in memory. The file stays open while the object lives.
class FileRandomAccess : public RandomAccess {
 public:
  FileRandomAccess() = default;
  ~FileRandomAccess() override;
  FileRandomAccess(const FileRandomAccess&) = delete;
  FileRandomAccess& operator=(const FileRandomAccess&) = delete;

  // Opens a regular file for reading; false when it cannot be opened or is
  // not a regular file (a pipe or a device has no offsets to read at, and
  // is not opened).
  bool Open(const std::filesystem::path& path);

  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override;
  std::string Extension() const override { return extension_; }

 private:
  int fd_ = -1;
  std::string extension_;
  std::uint64_t size_ = 0;
};

}  // namespace dw
