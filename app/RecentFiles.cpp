/*
 * Edits the recent list by value: both functions change their own copy and return it.
 */
#include "app/RecentFiles.h"

#include <algorithm>

namespace dw {

std::vector<std::filesystem::path> WithRecentFile(std::vector<std::filesystem::path> files,
                                                  const std::filesystem::path& file) {
  files = WithoutRecentFile(std::move(files), file);
  files.insert(files.begin(), file);
  // The newest entry is at the front, so resize cuts off the oldest.
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

std::vector<std::filesystem::path> WithoutRecentFile(std::vector<std::filesystem::path> files,
                                                     const std::filesystem::path& file) {
  // Paths are compared as written, so two spellings of one file remain two entries.
  std::erase(files, file);
  return files;
}

}  // namespace dw
