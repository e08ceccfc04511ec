#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace dw::test {

// The C library's collation (LC_COLLATE) set to a UTF-8 locale while the
// object lives. Machines often carry no locale but C.UTF-8, whose order is
// that of code points, so the locale is compiled from the locales package's
// sources into a folder of its own (LOCPATH).
class Collation {
 public:
  // `name` as localedef knows it, e.g. "en_US".
  explicit Collation(const std::string& name);
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  // False when the locale could not be made or set.
  bool Active() const { return active_; }

 private:
  TempDir folder_;
  std::string savedCollation_;
  std::string savedLocPath_;
  bool hadLocPath_ = false;
  bool active_ = false;
};

}  // namespace dw::test
