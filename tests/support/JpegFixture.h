#pragma once

#include <cstdint>
#include <vector>

#include "core/engine/Raster.h"

namespace dw::test {

// How a 24-bit picture is stored by MakeJpeg.
enum class JpegKind {
  Baseline,
  Progressive,
  Grey,        // the mean of each pixel's channels
  CmykAdobe,   // inverted CMYK behind an Adobe marker, as Photoshop writes it
  CmykPlain,   // plain CMYK, no Adobe marker
  Ycck,        // inverted CMYK stored as YCCK behind an Adobe marker
  Restarts,    // baseline with a restart marker after every row of blocks
  Arithmetic,  // baseline arithmetic-coded instead of Huffman-coded
};

std::vector<std::uint8_t> MakeJpeg(const Raster& rgb, JpegKind kind, int quality = 95);

// A progressive greyscale JPEG of exactly `scans` scans (64 to 127).
std::vector<std::uint8_t> MakeJpegWithScans(const Raster& rgb, int scans);

// Offset of the size fields (height, then width, big-endian) of the first
// SOF0 or SOF2 marker; 0 when there is none.
std::size_t JpegSizeFields(const std::vector<std::uint8_t>& jpeg);

}  // namespace dw::test
