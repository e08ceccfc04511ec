#pragma once

#include <filesystem>

#include "core/Cfilectl.h"

namespace dw::cli {

// Refuses, with the usage status, an output name that `control` took only
// cut (a name before its extension longer than the device files take),
// since the file written would be another than the one named; 0 when the
// name was taken as it is.
int RefuseCutName(const CustumFileControl& control, const std::filesystem::path& out);

}  // namespace dw::cli
