#pragma once

#include <cstdint>
#include <span>

#include "input/decode/RandomAccess.h"

namespace dw {

// The orientation tag (274) of the first image directory of the TIFF
// structure at `start` of `source`: a TIFF file, or the EXIF block of a
// photograph. kOrientationNormal when there is none or it does not read.
int TiffOrientation(RandomAccess& source, std::uint64_t start = 0);

// The orientation in a JPEG's EXIF block (an APP1 marker starting "Exif"
// before the first scan); kOrientationNormal when there is none.
int JpegOrientation(std::span<const std::uint8_t> jpeg);

}  // namespace dw
