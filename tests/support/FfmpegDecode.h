#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/engine/Raster.h"

namespace dw::test {

// Every picture of the file's video stream (FFmpeg's best one) as FFmpeg's
// demuxer and decoder give them, in their order, the decoder drained at the
// end; converted to 24 bits by the converter the program uses, so that a
// picture decoded alike is alike to the byte. Nothing when the file does not
// open or its decoder does not.
std::optional<std::vector<Raster>> FfmpegPictures(const std::filesystem::path& file);

// Peak signal-to-noise ratio in dB of two 24-bit pictures of one size; 99
// for equal pictures, 0 for pictures of different sizes.
double Psnr(const Raster& a, const Raster& b);

}  // namespace dw::test
