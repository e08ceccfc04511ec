#pragma once

#include "input/decode/DecodedBlock.h"

namespace dw {

// True when the program's own reader refused the file for one of its limits
// (a picture's size or file size, a JPEG's scans, the time an AVI file may
// take to open). No other decoder is to try it: FFmpeg would take the same
// file without those limits, or spend as long again on it.
bool RefusedForLimit(const DecodedBlock& block);

// True when that limit was the AVI reader's time.
bool RefusedForTime(const DecodedBlock& block);

}  // namespace dw
