/*
 * Prints one notice and returns nothing, so the caller carries on with the frames that were taken.
 */
#include "cli/FramesLeftOut.h"

#include <cstdio>

namespace dw::cli {

void SayFramesLeftOut(std::string_view file, int held, int taken) {
  std::fprintf(stderr,
               "dotwright-cli: %.*s: holds %d frames; only the first %d are taken, as many as "
               "the window holds\n",
               static_cast<int>(file.size()), file.data(), held, taken);
}

}  // namespace dw::cli
