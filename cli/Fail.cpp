/*
 * Reports a failure on one line and returns the status, so callers can write "return Fail(...)".
 */
#include <cstdio>

#include "cli/Commands.h"

namespace dw::cli {

int Fail(int status, std::string_view what, std::string_view cause) {
  std::fprintf(stderr, "dotwright-cli: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(cause.size()), cause.data());
  return status;
}

}  // namespace dw::cli
