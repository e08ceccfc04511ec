/*
 * Copies out of a memory block in sequence.
 */
#include "core/MemoryByteSource.h"

#include <algorithm>
#include <cstring>

namespace dw {

std::size_t MemoryByteSource::Read(std::uint8_t* data, std::size_t size) {
  const std::size_t count = std::min(size, size_ - position_);
  // At the end count is 0 and nothing is copied.
  if (count > 0) std::memcpy(data, data_ + position_, count);
  position_ += count;
  return count;
}

}  // namespace dw
