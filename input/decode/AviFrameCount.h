#pragma once

#include <filesystem>

#include "input/decode/RandomAccess.h"

namespace dw {

// The end position (start + length) of the video stream frames are read
// from; 0 when the file is no readable AVI, has no video stream, or the end
// does not fit the result.
int AviFrameCount(const std::filesystem::path& file);
int AviFrameCount(RandomAccess& source);

}  // namespace dw
