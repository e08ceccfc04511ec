#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/ByteSource.h"

namespace dw {

// Reads a file from its start, in large blocks so that small reads cost no
// system call each. The file stays open while the object lives.
class FileByteSource : public ByteSource {
 public:
  FileByteSource() = default;
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  // Opens the file for reading; false when it cannot be opened. Opening never
  // waits, not even on a pipe without a writer.
  bool Open(const std::filesystem::path& path);

  std::size_t Read(std::uint8_t* data, std::size_t size) override;
  // Only a regular file has a size; pipes, folders and devices have none.
  std::optional<std::uint64_t> Size() override;

 private:
  // Reads the next block; false at the end of the file or on an error.
  bool Refill();

  int fd_ = -1;
  std::vector<std::uint8_t> block_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
};

}  // namespace dw
