#pragma once

#include <cstdint>
#include <optional>

#include "input/decode/LittleEndian.h"
#include "input/decode/RandomAccess.h"

namespace dw {

// A four-character code as RIFF stores it: the first character in the
// lowest byte of a little-endian word.
constexpr std::uint32_t FourCc(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[0])) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[3])) << 24;
}

// One chunk of a RIFF file, located by its header.
struct RiffChunk {
  std::uint32_t id = 0;
  std::uint32_t size = 0;
  std::uint64_t data = 0;  // offset of the first data byte
  std::uint64_t end = 0;   // data + size
  std::uint64_t next = 0;  // where the following chunk starts: end, padded to even
  // The file ends inside the data, which ReadCutChunk took to end there.
  bool cut = false;
};

// True for a header of eight zero bytes, which names no chunk: it starts
// the zeros a writer padded with or a file was extended with, and walking
// them as empty chunks would go eight bytes a step to their end.
inline bool IsZeroHeader(const RiffChunk& chunk) { return chunk.id == 0 && chunk.size == 0; }

// Reads the chunk header at `offset` of a parent whose data ends at
// `parentEnd`. Nothing when the header cannot be read or the chunk's data
// would run past the parent. The pad byte of an odd-sized chunk is skipped
// only when the parent holds it, since writers often drop the last one.
std::optional<RiffChunk> ReadChunk(RandomAccess& source, std::uint64_t offset,
                                   std::uint64_t parentEnd);

// As ReadChunk, inside a parent the file ends in: a chunk whose data runs
// past `parentEnd` is cut there. Nothing when its header cannot be read.
std::optional<RiffChunk> ReadCutChunk(RandomAccess& source, std::uint64_t offset,
                                      std::uint64_t parentEnd);

// The form or list type of a RIFF or LIST chunk: its first four data bytes.
// Nothing when the chunk is shorter.
std::optional<std::uint32_t> ReadListType(RandomAccess& source, const RiffChunk& chunk);

}  // namespace dw
