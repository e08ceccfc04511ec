/*
 * Reads RIFF chunk headers at given offsets and works out where the data ends and the next sibling
 * starts, both kept within the parent's end.
 */
#include "input/decode/RiffChunk.h"

namespace dw {

std::optional<RiffChunk> ReadChunk(RandomAccess& source, std::uint64_t offset,
                                   std::uint64_t parentEnd) {
  std::uint8_t header[8];
  // Testing the offset first keeps the unsigned subtraction from wrapping.
  if (offset > parentEnd || parentEnd - offset < sizeof header) return std::nullopt;
  if (!source.ReadAt(offset, header, sizeof header)) return std::nullopt;
  RiffChunk chunk;
  chunk.id = Le32(header);
  chunk.size = Le32(header + 4);
  chunk.data = offset + sizeof header;
  if (chunk.size > parentEnd - chunk.data) return std::nullopt;
  chunk.end = chunk.data + chunk.size;
  // Odd-sized data takes a pad byte: 5 bytes from 20 end at 25 and the next chunk is at 26, or 25
  // if the parent ends there.
  chunk.next = chunk.end + (chunk.size % 2 != 0 && chunk.end < parentEnd ? 1 : 0);
  return chunk;
}

std::optional<RiffChunk> ReadCutChunk(RandomAccess& source, std::uint64_t offset,
                                      std::uint64_t parentEnd) {
  if (std::optional<RiffChunk> whole = ReadChunk(source, offset, parentEnd)) return whole;
  // ReadChunk fails alike for a missing header and an oversized chunk; reading the header again
  // leaves only the latter to cut.
  std::uint8_t header[8];
  if (offset > parentEnd || parentEnd - offset < sizeof header) return std::nullopt;
  if (!source.ReadAt(offset, header, sizeof header)) return std::nullopt;
  RiffChunk chunk;
  chunk.id = Le32(header);
  chunk.data = offset + sizeof header;
  // Less than the size the header gives, which fits 32 bits.
  chunk.size = static_cast<std::uint32_t>(parentEnd - chunk.data);
  chunk.end = parentEnd;
  chunk.next = parentEnd;
  chunk.cut = true;
  return chunk;
}

std::optional<std::uint32_t> ReadListType(RandomAccess& source, const RiffChunk& chunk) {
  std::uint8_t type[4];
  if (chunk.size < sizeof type || !source.ReadAt(chunk.data, type, sizeof type)) {
    return std::nullopt;
  }
  return Le32(type);
}

}  // namespace dw
