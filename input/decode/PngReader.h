#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "input/decode/DecodedPicture.h"

namespace dw {

// Decodes a PNG (palette, grey, 16-bit, interlaced, with or without
// transparency) into a 24-bit picture. Transparent parts are laid over black,
// the colour of a dark dot. Refuses data without the PNG signature
// (kPictureNotThisKind), data that is damaged or cut short (kPictureDamaged),
// and a size Raster refuses (kPictureTooLarge, before memory is taken for
// the pixels).
DecodedPicture DecodePng(std::span<const std::uint8_t> bytes);
// The same for a file; kPictureUnreadable when it cannot be read,
// kPictureTooLarge when it holds more than 512 MiB.
DecodedPicture ReadPng(const std::filesystem::path& file);

}  // namespace dw
