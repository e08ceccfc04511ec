#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/engine/Raster.h"

namespace dw {

// More scans than any real progressive file has; a file of many tiny scans
// would otherwise take unbounded time to decode.
inline constexpr int kMaxJpegScans = 100;

// Decodes a JPEG (baseline or progressive; colour, greyscale, CMYK or YCCK)
// into a 24-bit picture. Returns an empty picture when the data is not a
// JPEG, is damaged or cut short, has more than kMaxJpegScans scans, or claims
// a size Raster refuses.
Raster DecodeJpeg(std::span<const std::uint8_t> bytes);
Raster ReadJpeg(const std::filesystem::path& file);

}  // namespace dw
