#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/engine/Raster.h"

namespace dw {

// Decodes a PNG (palette, grey, 16-bit, interlaced, with or without
// transparency) into a 24-bit picture. Transparent parts are laid over black,
// the colour of a dark dot. Returns an empty picture when the data is not a
// PNG, is damaged, or claims a size Raster refuses.
Raster DecodePng(std::span<const std::uint8_t> bytes);
Raster ReadPng(const std::filesystem::path& file);

}  // namespace dw
