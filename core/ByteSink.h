#pragma once

#include <cstddef>
#include <cstdint>

namespace dw {

// Where a writer puts its bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Writes `size` bytes from `data` and returns how many were written; fewer
  // than asked means the rest could not be written.
  virtual std::size_t Write(const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace dw
