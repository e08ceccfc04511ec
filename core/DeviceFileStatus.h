#pragma once

#include <string_view>

namespace dw {

// The cause behind a device file status, in plain English words.
std::string_view DeviceFileStatusText(int status);

}  // namespace dw
