#pragma once

#include <cstdint>
#include <span>

namespace dw {

// The scans of a JPEG stream, counted from its markers up to one more than
// `limit`: segments are skipped by their lengths, so a thumbnail inside one
// is not counted. Cheap next to decoding, for refusing a file of many scans
// before a decoder spends minutes on them.
int JpegScanCount(std::span<const std::uint8_t> bytes, int limit);

}  // namespace dw
