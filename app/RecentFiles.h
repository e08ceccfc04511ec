#pragma once

#include <filesystem>
#include <vector>

namespace dw {

// The device files last opened or saved, newest first.
inline constexpr std::size_t kRecentFileCount = 8;

// `file` at the head of `files`, its older entry dropped and the list cut
// to kRecentFileCount.
std::vector<std::filesystem::path> WithRecentFile(std::vector<std::filesystem::path> files,
                                                  const std::filesystem::path& file);

// `files` without `file`.
std::vector<std::filesystem::path> WithoutRecentFile(std::vector<std::filesystem::path> files,
                                                     const std::filesystem::path& file);

}  // namespace dw
