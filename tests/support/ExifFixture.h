#pragma once

#include <cstdint>
#include <vector>

namespace dw::test {

// The JPEG with an EXIF block right after its start marker, as cameras and
// phones write it: an image directory holding the make, the model, the
// orientation and the resolution, and a pointer to an EXIF directory with
// the capture time, in the byte order asked for. The orientation is a SHORT
// as the standard has it, or a LONG as some writers store it.
enum class ExifNumber { kShort, kLong };
std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& jpeg,
                                              int orientation, bool bigEndian = false,
                                              ExifNumber number = ExifNumber::kShort);

// The TIFF file with an orientation tag added to its first image directory,
// which moves to the end of the file.
std::vector<std::uint8_t> WithTiffOrientation(const std::vector<std::uint8_t>& tiff,
                                              int orientation);

}  // namespace dw::test
