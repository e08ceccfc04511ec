#pragma once

#include <cstdint>

namespace dw {

// Whole numbers as BMP and RIFF files store them, lowest byte first.
inline std::uint16_t Le16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t Le32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::uint64_t Le64(const std::uint8_t* bytes) {
  return Le32(bytes) | static_cast<std::uint64_t>(Le32(bytes + 4)) << 32;
}

}  // namespace dw
