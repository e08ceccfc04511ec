/*
 * Decides where a file dialog opens, turning away folders that are gone or belong to the program's
 * data.
 */
#include "app/DialogFolder.h"

#include <algorithm>
#include <system_error>

namespace dw {
namespace {

bool Inside(const std::filesystem::path& folder, const std::filesystem::path& root) {
  std::error_code error;
  // Resolving links and ".." first lets two spellings of one folder compare equal.
  const std::filesystem::path inner = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const std::filesystem::path outer = std::filesystem::weakly_canonical(root, error);
  // An empty outer path has no component that could differ, so it would seem to contain every
  // folder.
  if (error || outer.empty()) return false;
  // Compares whole components, so "/a/data2" is not inside "/a/data", while "/a/data" itself is.
  const auto [end, unused] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

}  // namespace

std::filesystem::path DialogStartFolder(const std::filesystem::path& lastUsed,
                                        const std::filesystem::path& dataFolder,
                                        const std::filesystem::path& home) {
  std::error_code error;
  if (lastUsed.empty() || !std::filesystem::is_directory(lastUsed, error)) return home;
  return Inside(lastUsed, dataFolder) ? home : lastUsed;
}

}  // namespace dw
