#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "input/decode/DecodedPicture.h"

namespace dw {

// More scans than any real progressive file has; a file of many tiny scans
// would otherwise take unbounded time to decode.
inline constexpr int kMaxJpegScans = 100;

// Decodes a JPEG (baseline or progressive; colour, greyscale, CMYK or YCCK)
// into a 24-bit picture. Refuses data without the start marker
// (kPictureNotThisKind), data that is damaged or cut short (kPictureDamaged),
// more than kMaxJpegScans scans (kPictureTooManyScans), and a size Raster
// refuses (kPictureTooLarge, before libjpeg allocates for it).
DecodedPicture DecodeJpeg(std::span<const std::uint8_t> bytes);
// The status DecodeJpeg gives for the bytes, for less work: a frame of one
// plain scan is judged by its markers, any other has its data read as
// decoding reads it, but no pixels are made.
PictureStatus CheckJpeg(std::span<const std::uint8_t> bytes);
// The same for a file, turned or mirrored as its EXIF orientation says, as
// viewers show a photograph; a file whose data ends before the picture does
// gives the picture libjpeg makes of it, grey where the data is missing, as
// viewers show it too. kPictureUnreadable when it cannot be read,
// kPictureTooLarge when it holds more than 512 MiB.
DecodedPicture ReadJpeg(const std::filesystem::path& file);

}  // namespace dw
