/*
 * Picks the data folder from the program's path with one test of the disk.
 */
#include "app/DataFolder.h"

#include <system_error>

namespace dw {

std::filesystem::path DataFolder(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  std::filesystem::path beside = folder / "data";
  std::error_code error;
  if (std::filesystem::is_directory(beside, error)) return beside;
  // Purely textual: "/usr/bin/../share/dotwright" becomes "/usr/share/dotwright", whether or not
  // it exists.
  return (folder / ".." / "share" / "dotwright").lexically_normal();
}

}  // namespace dw
