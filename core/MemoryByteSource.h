#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/ByteSource.h"

namespace dw {

// Reads from a block of memory that outlives the source.
class MemoryByteSource : public ByteSource {
 public:
  MemoryByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Read(std::uint8_t* data, std::size_t size) override;
  std::optional<std::uint64_t> Size() override { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace dw
