#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dw {

// Bytes that can be read at any offset, so that a container is walked by its
// own offsets instead of being loaded whole.
class RandomAccess {
 public:
  virtual ~RandomAccess() = default;

  // The length of the whole source in bytes.
  virtual std::uint64_t Size() const = 0;

  // Reads exactly `size` bytes starting at `offset`; false when they are not
  // all there or cannot be read.
  virtual bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) = 0;

  // The extension of the file the bytes come from (".tga"), for formats
  // known by their name rather than their bytes; empty when there is none.
  virtual std::string Extension() const { return {}; }
};

}  // namespace dw
