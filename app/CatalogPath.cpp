/*
 * Looks on the disk for the message file in a fixed order and returns the first candidate that is
 * a regular file.
 */
#include "app/CatalogPath.h"

#include <system_error>

#include "app/CompanionPath.h"
#include "app/DataFolder.h"
#include "shell/Languages.h"

namespace dw {

std::filesystem::path CatalogPath(const std::filesystem::path& program, std::string_view language) {
  const std::filesystem::path companion = CompanionPath(program, ".MSG");
  std::error_code error;
  if (std::filesystem::is_regular_file(companion, error)) return companion;
  const std::filesystem::path data = DataFolder(program);
  for (const std::string_view file :
       {LanguageOf(language).catalogFile, kLanguages.front().catalogFile}) {
    if (std::filesystem::is_regular_file(data / file, error)) return data / file;
  }
  // With no candidate found the caller still gets a path, the companion's, so it must expect that
  // no file is there.
  return companion;
}

}  // namespace dw
