#pragma once

#include <cstdint>
#include <vector>

namespace dw::test {

// A 12-bit greyscale JPEG (extended sequential, SOF1), as medical and
// scientific cameras write them, of blocks 8 x 8 dots each flat at its own
// level (0 to 4095): `levels` row by row, `blocksWide` a row. Flat blocks
// need only their DC coefficients, so the picture is coded without loss.
// libjpeg-turbo here and FFmpeg write no 12-bit JPEG.
std::vector<std::uint8_t> MakeTwelveBitGreyJpeg(int blocksWide, const std::vector<int>& levels);

}  // namespace dw::test
