#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "input/decode/AviFile.h"
#include "input/decode/AviFrameCount.h"
#include "input/decode/MemoryRandomAccess.h"

// The bytes go through the container and index reader; every stream's first
// frames are read and must lie inside the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dw::MemoryRandomAccess source(std::span<const std::uint8_t>(data, size));
  dw::AviFile avi;
  if (avi.Open(source) != dw::kAviOk) return 0;
  std::vector<std::uint8_t> bytes;
  for (std::size_t s = 0; s < avi.Streams().size(); ++s) {
    const std::uint64_t start = avi.Start(s);
    for (std::uint64_t n = 0; n < 4 && n < avi.Length(s); ++n) {
      dw::AviChunk chunk;
      if (avi.FrameChunk(s, start + n, chunk) != dw::kAviOk) continue;
      if (chunk.offset > size || chunk.size > size - chunk.offset) __builtin_trap();
      if (avi.ReadFrame(s, start + n, bytes) != dw::kAviOk || bytes.size() != chunk.size) {
        __builtin_trap();
      }
    }
  }
  dw::ChooseVideoStream(avi.Streams());
  dw::AviFrameCount(source);
  return 0;
}
