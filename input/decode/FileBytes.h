#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace dw {

// Reads a whole file of at most `limit` bytes; nothing when it cannot be
// opened, read, or is larger.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::uintmax_t limit);

}  // namespace dw
