#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace dw {

// Where a reader takes its bytes from: a file or a block of memory, so that
// the same reading code runs on both.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Reads up to `size` bytes into `data` and returns how many came; fewer
  // than asked means the source has ended or cannot be read further.
  virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;

  // The length of the whole source in bytes; nothing when it cannot be told.
  virtual std::optional<std::uint64_t> Size() = 0;
};

}  // namespace dw
