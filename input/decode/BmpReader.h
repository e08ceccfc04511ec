#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/engine/Raster.h"

namespace dw {

// Decodes a Windows or OS/2 bitmap file (1, 4, 8, 16, 24 and 32 bits;
// uncompressed, RLE4, RLE8 or bit fields; bottom-up or top-down rows) into a
// 24-bit picture. Palette indexes past the palette and pixels an RLE stream
// skips are black; alpha is ignored. Returns an empty picture when the data
// is not a bitmap, is cut short or damaged, or claims a size Raster refuses.
Raster DecodeBmp(std::span<const std::uint8_t> bytes);
Raster ReadBmp(const std::filesystem::path& file);

}  // namespace dw
