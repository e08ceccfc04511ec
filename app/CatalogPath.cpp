#include "app/CatalogPath.h"

#include <system_error>

#include "app/CompanionPath.h"
#include "app/DataFolder.h"

namespace dw {

std::filesystem::path CatalogPath(const std::filesystem::path& program) {
  const std::filesystem::path companion = CompanionPath(program, ".MSG");
  std::error_code error;
  if (std::filesystem::is_regular_file(companion, error)) return companion;
  const std::filesystem::path shipped = DataFolder(program) / "dotwright.MSG";
  return std::filesystem::is_regular_file(shipped, error) ? shipped : companion;
}

}  // namespace dw
