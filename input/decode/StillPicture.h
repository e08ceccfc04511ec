#pragma once

#include <filesystem>

#include "core/engine/Raster.h"

namespace dw {

// Reads a still picture with the program's own decoders, chosen by the
// file's extension. Returns an empty picture when the kind is not known or
// the file does not decode.
Raster ReadStillPicture(const std::filesystem::path& file);

}  // namespace dw
