#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/engine/Raster.h"
#include "input/decode/AviRecords.h"

namespace dw {

// Decodes one uncompressed frame (BI_RGB at 8, 16, 24 or 32 bits, or
// BI_BITFIELDS at 16 and 32) into a 24-bit picture. `format` is the stream's
// whole format: the bitmap header, then the bit masks or the palette. Rows are
// bottom-up for a positive height and top-down for a negative one, each
// padded to 4 bytes. Palette indexes past the palette are black.
int DecodeDibFrame(const BitmapInfoHeader& header, std::span<const std::uint8_t> format,
                   std::span<const std::uint8_t> chunk, Raster& picture);

// The status DecodeDibFrame gives for a chunk of `chunkSize` bytes, which
// does not depend on the bytes themselves.
int CheckDibFrame(const BitmapInfoHeader& header, std::span<const std::uint8_t> format,
                  std::size_t chunkSize);

// True for the compressions DecodeDibFrame takes.
bool IsDibCompression(std::uint32_t compression);

}  // namespace dw
