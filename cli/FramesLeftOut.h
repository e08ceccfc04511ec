#pragma once

#include <string_view>

namespace dw::cli {

// Says on standard error that of the `held` frames of `file` only the first
// `taken` are used, as the window takes no more.
void SayFramesLeftOut(std::string_view file, int held, int taken);

}  // namespace dw::cli
