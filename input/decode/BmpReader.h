#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "input/decode/DecodedPicture.h"

namespace dw {

// Decodes a Windows or OS/2 bitmap file (1, 4, 8, 16, 24 and 32 bits;
// uncompressed, RLE4, RLE8 or bit fields; bottom-up or top-down rows) into a
// 24-bit picture. Palette indexes past the palette and pixels an RLE stream
// skips are black. 32-bit pixels with an alpha mask (in the headers of 56
// bytes and more) are laid over black, unless their alpha is 0 everywhere;
// other alpha is ignored. Refuses data that is not a bitmap
// (kPictureNotThisKind), a header, depth or compression not listed here
// (kPictureUnsupported), a size Raster refuses (kPictureTooLarge, before the
// picture is made), and data that is cut short or does not fit together
// (kPictureDamaged).
DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes);
// The same for a file; kPictureUnreadable when it cannot be read,
// kPictureTooLarge when it holds more than 512 MiB.
DecodedPicture ReadBmp(const std::filesystem::path& file);

}  // namespace dw
