/*
 * Writes test bytes to disk in binary mode, so line ends and Shift-JIS bytes stay untranslated.
 */
#include "tests/shell/CatalogFixture.h"

#include <fstream>

namespace dw::test {

void WriteCatalogFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dw::test
