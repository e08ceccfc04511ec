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

std::vector<std::uint8_t> PackRows(const BmpSpec& spec) {
  const int height = std::abs(spec.height);
  if (spec.pixels.size() != static_cast<std::size_t>(spec.width) * height) {
    throw std::invalid_argument("BmpSpec: pixel count");
  }
  const std::size_t stride = (static_cast<std::size_t>(spec.width) * spec.bits + 31) / 32 * 4;
  std::vector<std::uint8_t> out;
  for (int stored = 0; stored < height; ++stored) {
    const int y = spec.height < 0 ? stored : height - 1 - stored;
    std::vector<std::uint8_t> row;
    row.reserve(stride);
    const std::uint32_t* p = spec.pixels.data() + static_cast<std::size_t>(y) * spec.width;
    if (spec.bits < 8) {
      row.assign(stride, 0);
      for (int x = 0; x < spec.width; ++x) {
        const int bit = x * spec.bits;
        row[bit / 8] |= static_cast<std::uint8_t>(p[x] << (8 - spec.bits - bit % 8));
      }
    } else {
      for (int x = 0; x < spec.width; ++x) {
        switch (spec.bits) {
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

std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec) {
  const bool rle = spec.compression == 1 || spec.compression == 2;
  const std::vector<std::uint8_t> data = rle ? spec.rle : PackRows(spec);
  const bool core = spec.headerSize == 12;
  const bool trailingMasks = spec.compression == 3 && spec.headerSize == 40;

  std::vector<std::uint8_t> info;
  Append32(info, spec.headerSize);
  if (core) {
    Append16(info, static_cast<std::uint32_t>(spec.width));
    Append16(info, static_cast<std::uint32_t>(spec.height));
    Append16(info, 1);
    Append16(info, static_cast<std::uint32_t>(spec.bits));
  } else {
    Append32(info, static_cast<std::uint32_t>(spec.width));
    Append32(info, static_cast<std::uint32_t>(spec.height));
    Append16(info, 1);
    Append16(info, static_cast<std::uint32_t>(spec.bits));
    Append32(info, spec.compression);
    Append32(info, static_cast<std::uint32_t>(data.size()));
    Append32(info, 2835);
    Append32(info, 2835);
    Append32(info, static_cast<std::uint32_t>(spec.palette.size()));
    Append32(info, 0);
    if (spec.headerSize > 40 || trailingMasks) {
      for (std::uint32_t mask : spec.masks) Append32(info, spec.compression == 3 ? mask : 0);
    }
    if (spec.headerSize >= 56) Append32(info, 0);  // alpha mask
    info.resize(spec.headerSize + (trailingMasks ? 12 : 0), 0);
  }
  for (const Rgb& c : spec.palette) {
    info.push_back(c.b);
    info.push_back(c.g);
    info.push_back(c.r);
    if (!core) info.push_back(0);
  }

  std::vector<std::uint8_t> out{'B', 'M'};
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
