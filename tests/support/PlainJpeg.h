#pragma once

#include <vector>

#include "core/engine/Raster.h"

namespace dw::test {

// A baseline JPEG of a 24-bit picture with libjpeg's defaults at `quality`,
// the encoder made and freed for the call: the reference the compression
// preview is held against.
std::vector<unsigned char> PlainEncode(const Raster& rgb, int quality);
// Its decoding into a 24-bit picture.
Raster PlainDecode(const std::vector<unsigned char>& bytes);

}  // namespace dw::test
