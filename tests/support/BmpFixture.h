#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/engine/Raster.h"

namespace dw::test {

// A bitmap file made in memory, for decoder tests.
struct BmpLayout {
  std::uint32_t headerSize = 40;  // 12 (OS/2 core), 40, 52, 56, 108 or 124
  int width = 1;
  int height = 1;  // negative: rows stored top-down
  int bits = 24;
  std::uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  // Written in full; the colours-used field holds its size.
  std::vector<Rgb> palette{};
  // Red, green and blue masks, written for bit fields.
  std::array<std::uint32_t, 3> masks{};
  // Uncompressed pixels row by row from the top: palette indexes, stored
  // 16- or 32-bit values, or 0xRRGGBB for 24 bits.
  std::vector<std::uint32_t> pixels{};
  // The stored stream of an RLE bitmap.
  std::vector<std::uint8_t> rle{};
  // Written in headers of 56 bytes and more, whatever the compression.
  std::uint32_t alphaMask = 0;
};

// Byte offsets of file header fields, for tests that damage them.
inline constexpr std::size_t kBmpPixelOffsetField = 10;
inline constexpr std::size_t kBmpWidthField = 18;
inline constexpr std::size_t kBmpHeightField = 22;

std::vector<std::uint8_t> MakeBmp(const BmpLayout& layout);

// Stores a little-endian 32-bit value at `at`.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

}  // namespace dw::test
