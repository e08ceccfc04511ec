/*
 * Builds a BMP file in memory from a layout: the pixel data is made first, because both headers
 * store sizes that depend on it, then the info header with its masks and palette, and last the
 * 14-byte file header goes in front. RLE streams are copied as given, while other pixels go
 * through PackRows. Numbers are written low byte first, whatever the host's byte order.
 */
#include "tests/support/BmpFixture.h"

#include <cstdlib>
#include <stdexcept>

namespace dw::test {

namespace {

void Append16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Append16(out, value & 0xFFFF);
  Append16(out, value >> 16);
}

std::vector<std::uint8_t> PackRows(const BmpLayout& layout) {
  const int height = std::abs(layout.height);
  if (layout.pixels.size() != static_cast<std::size_t>(layout.width) * height) {
    throw std::invalid_argument("BmpLayout: pixel count");
  }
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes hold 9 of data.
  const std::size_t stride = (static_cast<std::size_t>(layout.width) * layout.bits + 31) / 32 * 4;
  std::vector<std::uint8_t> out;
  for (int stored = 0; stored < height; ++stored) {
    // Pixels are given from the top, so with a positive height the last row is stored first.
    const int y = layout.height < 0 ? stored : height - 1 - stored;
    std::vector<std::uint8_t> row;
    row.reserve(stride);
    const std::uint32_t* p = layout.pixels.data() + static_cast<std::size_t>(y) * layout.width;
    if (layout.bits < 8) {
      row.assign(stride, 0);
      for (int x = 0; x < layout.width; ++x) {
        const int bit = x * layout.bits;
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0
        // within the same byte.
        row[bit / 8] |= static_cast<std::uint8_t>(p[x] << (8 - layout.bits - bit % 8));
      }
    } else {
      for (int x = 0; x < layout.width; ++x) {
        switch (layout.bits) {
          case 8:
            row.push_back(static_cast<std::uint8_t>(p[x]));
            break;
          case 16:
            Append16(row, p[x]);
            break;
          case 24:
            row.push_back(static_cast<std::uint8_t>(p[x]));
            row.push_back(static_cast<std::uint8_t>(p[x] >> 8));
            row.push_back(static_cast<std::uint8_t>(p[x] >> 16));
            break;
          default:
            Append32(row, p[x]);
        }
      }
      row.resize(stride, 0);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> MakeBmp(const BmpLayout& layout) {
  const bool rle = layout.compression == 1 || layout.compression == 2;
  const std::vector<std::uint8_t> data = rle ? layout.rle : PackRows(layout);
  const bool core = layout.headerSize == 12;
  // A 40-byte header has no room for masks, so they follow it as 12 more bytes that its size field
  // does not count.
  const bool trailingMasks = layout.compression == 3 && layout.headerSize == 40;

  std::vector<std::uint8_t> info;
  Append32(info, layout.headerSize);
  if (core) {
    Append16(info, static_cast<std::uint32_t>(layout.width));
    Append16(info, static_cast<std::uint32_t>(layout.height));
    Append16(info, 1);
    Append16(info, static_cast<std::uint32_t>(layout.bits));
  } else {
    Append32(info, static_cast<std::uint32_t>(layout.width));
    // The sign is kept in two's complement, matching the row order PackRows chose.
    Append32(info, static_cast<std::uint32_t>(layout.height));
    Append16(info, 1);
    Append16(info, static_cast<std::uint32_t>(layout.bits));
    Append32(info, layout.compression);
    Append32(info, static_cast<std::uint32_t>(data.size()));
    Append32(info, 2835);
    Append32(info, 2835);
    Append32(info, static_cast<std::uint32_t>(layout.palette.size()));
    Append32(info, 0);
    if (layout.headerSize > 40 || trailingMasks) {
      // Larger headers have these fields whatever the compression, so zeros hold their place when
      // there are no bit fields.
      for (std::uint32_t mask : layout.masks) Append32(info, layout.compression == 3 ? mask : 0);
    }
    if (layout.headerSize >= 56) Append32(info, layout.alphaMask);
    // Zeros fill the rest of the 108- and 124-byte headers.
    info.resize(layout.headerSize + (trailingMasks ? 12 : 0), 0);
  }
  for (const Rgb& c : layout.palette) {
    info.push_back(c.b);
    info.push_back(c.g);
    info.push_back(c.r);
    // Core palettes have three bytes a colour, the others four.
    if (!core) info.push_back(0);
  }

  std::vector<std::uint8_t> out{'B', 'M'};
  // Without palette or masks, a 40-byte header puts the pixels at 14 + 40 = 54.
  const std::uint32_t offset = static_cast<std::uint32_t>(14 + info.size());
  Append32(out, static_cast<std::uint32_t>(offset + data.size()));
  Append32(out, 0);
  Append32(out, offset);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace dw::test
