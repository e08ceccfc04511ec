#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "input/decode/AviFile.h"
#include "input/decode/MemoryRandomAccess.h"

namespace dw::test {

// An AVI opened from bytes held with it.
class OpenedAvi {
 public:
  explicit OpenedAvi(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)), source_(bytes_), status_(avi_.Open(source_)) {}
  OpenedAvi(const OpenedAvi&) = delete;
  OpenedAvi& operator=(const OpenedAvi&) = delete;

  int Status() const { return status_; }
  const AviFile& Avi() const { return avi_; }
  MemoryRandomAccess& Source() { return source_; }

  // The bytes of the frame at `position`, or nothing when it cannot be read.
  std::vector<std::uint8_t> Frame(std::size_t stream, std::uint64_t position) const {
    std::vector<std::uint8_t> bytes;
    return avi_.ReadFrame(stream, position, bytes) == kAviOk ? bytes : std::vector<std::uint8_t>{};
  }

 private:
  std::vector<std::uint8_t> bytes_;
  MemoryRandomAccess source_;
  AviFile avi_;
  int status_;
};

// Offset of the first `code` at or after `from`; the size of `bytes` when
// there is none, which Put32 refuses by throwing.
inline std::size_t Find(const std::vector<std::uint8_t>& bytes, std::string_view code,
                        std::size_t from = 0) {
  for (std::size_t i = from; i + code.size() <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, code.data(), code.size()) == 0) return i;
  }
  return bytes.size();
}

inline void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace dw::test
