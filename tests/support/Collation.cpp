/*
 * Compiles the named locale into a temporary folder, points LOCPATH there and switches LC_COLLATE
 * to it; the destructor puts both process-wide settings back.
 */
#include "tests/support/Collation.h"

#include <sys/wait.h>

#include <clocale>
#include <cstdlib>

namespace dw::test {

Collation::Collation(const std::string& name) {
  // Kept as a copy, since later setlocale calls may overwrite the string returned here.
  savedCollation_ = std::setlocale(LC_COLLATE, nullptr);
  if (const char* path = std::getenv("LOCPATH")) {
    hadLocPath_ = true;
    savedLocPath_ = path;
  }
  const std::string locale = name + ".UTF-8";
  const std::string command = "localedef -i " + name + " -f UTF-8 '" +
                              (folder_.Path() / locale).string() + "' >/dev/null 2>&1";
  // localedef warns (exit 1) about sources it still compiles.
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return;
  // Must come before setlocale, which looks the new locale up there.
  setenv("LOCPATH", folder_.Path().c_str(), 1);
  active_ = std::setlocale(LC_COLLATE, locale.c_str()) != nullptr;
}

Collation::~Collation() {
  std::setlocale(LC_COLLATE, savedCollation_.c_str());
  if (hadLocPath_) {
    setenv("LOCPATH", savedLocPath_.c_str(), 1);
  } else {
    unsetenv("LOCPATH");
  }
}

}  // namespace dw::test
