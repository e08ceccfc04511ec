/*
 * Creates a uniquely named temporary folder and deletes it with its contents on destruction.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace dw::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dotwright-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Without write permission on the folder, an ordinary user could not remove its entries.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace dw::test
