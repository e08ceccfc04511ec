#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "input/decode/PngReader.h"

namespace {

void Check(std::span<const std::uint8_t> bytes) {
  const dw::DecodedPicture decoded = dw::DecodePng(bytes);
  const dw::Raster& picture = decoded.picture;
  if (picture.Empty() != (decoded.status != dw::kPictureOk)) __builtin_trap();
  if (picture.Empty()) return;
  if (picture.Bits() != 24 || !dw::Raster::SizeAllowed(picture.Width(), picture.Height()) ||
      picture.DataSize() != static_cast<std::size_t>(picture.Width()) * picture.Height() * 3) {
    __builtin_trap();
  }
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The same bytes with every whole chunk's CRC made right, so that mutations
// reach libpng's chunk and row decoding instead of stopping at the first
// CRC it checks.
std::vector<std::uint8_t> WithChunkCrcsRepaired(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> repaired(bytes.begin(), bytes.end());
  std::size_t at = 8;
  while (at + 12 <= repaired.size()) {
    const std::uint32_t length = BigEndian32(repaired.data() + at);
    if (length > repaired.size() - at - 12) break;
    const uLong crc = crc32(0, repaired.data() + at + 4, length + 4);
    for (int i = 0; i < 4; ++i) {
      repaired[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    at += 12 + std::size_t{length};
  }
  return repaired;
}

}  // namespace

// Any bytes either decode to a whole 24-bit picture of an allowed size or
// give an empty one with a status that says why.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  Check(bytes);
  Check(WithChunkCrcsRepaired(bytes));
  return 0;
}
