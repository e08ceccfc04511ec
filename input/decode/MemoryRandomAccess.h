#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "input/decode/RandomAccess.h"

namespace dw {

// Random access to a block of memory that outlives the object.
class MemoryRandomAccess : public RandomAccess {
 public:
  explicit MemoryRandomAccess(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t Size() const override { return bytes_.size(); }

  bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
    if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
    if (size > 0) std::memcpy(data, bytes_.data() + offset, size);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace dw
