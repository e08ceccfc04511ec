#include "input/decode/JpegScans.h"

#include <algorithm>
#include <cstddef>

namespace dw {

namespace {

constexpr std::uint8_t kStartOfScan = 0xDA;

// Markers that stand alone, without a length: TEM, RSTn, SOI and EOI.
bool StandsAlone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

}  // namespace

int JpegScanCount(std::span<const std::uint8_t> bytes, int limit) {
  int scans = 0;
  std::size_t at = 0;
  while (scans <= limit) {
    const auto next = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), 0xFF);
    at = static_cast<std::size_t>(next - bytes.begin());
    // Fill bytes before a marker are more 0xFF.
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    if (at >= bytes.size()) break;
    const std::uint8_t marker = bytes[at++];
    // 0x00 after 0xFF is a data byte of a scan.
    if (marker == 0x00 || StandsAlone(marker)) continue;
    if (marker == kStartOfScan) ++scans;
    if (at + 2 > bytes.size()) break;
    // A scan's entropy-coded data follows its header and is searched for
    // the next marker; any other segment is passed over whole.
    at += static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1];
    if (at > bytes.size()) break;
  }
  return scans;
}

}  // namespace dw
