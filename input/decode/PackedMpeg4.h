#pragma once

#include <cstdint>
#include <span>

#include "input/decode/AviRecords.h"

namespace dw {

// True for MPEG-4 part 2 video in a packed bitstream, as DivX and Xvid
// write B-frames for Video for Windows: each rides in the chunk of the frame
// stored before it, and a placeholder chunk stands where the held-back frame
// is shown. The DivX user data (a build number ending in 'p') tells, in the
// setup after the bitmap header or in the stream's first coded chunk.
bool IsPackedMpeg4(const BitmapInfoHeader& header, std::uint32_t handler,
                   std::span<const std::uint8_t> format, std::span<const std::uint8_t> firstChunk);

}  // namespace dw
