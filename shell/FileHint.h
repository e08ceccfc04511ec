#pragma once

#include <string>
#include <string_view>

namespace dw {

// A hint naming a file: the template with its first "%f" replaced by
// `file`; a template without one stands unchanged.
std::string FileHint(std::string_view hint, std::string_view file);

}  // namespace dw
