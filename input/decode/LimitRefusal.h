#pragma once

#include "input/decode/DecodedBlock.h"

namespace dw {

// True when the program's own reader refused the file for one of its limits
// (a picture's size or file size, a JPEG's scans). No other decoder is to
// try it: FFmpeg would take the same file without those limits.
bool RefusedForLimit(const DecodedBlock& block);

}  // namespace dw
