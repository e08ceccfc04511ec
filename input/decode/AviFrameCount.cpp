/*
 * Opens an AVI's index and turns the chosen video stream's start and length into one end position;
 * each failure on the way becomes 0.
 */
#include "input/decode/AviFrameCount.h"

#include <cstdint>
#include <limits>

#include "input/decode/AviFile.h"
#include "input/decode/FileRandomAccess.h"

namespace dw {

int AviFrameCount(const std::filesystem::path& file) {
  FileRandomAccess source;
  return source.Open(file) ? AviFrameCount(source) : 0;
}

int AviFrameCount(RandomAccess& source) {
  AviFile avi;
  if (avi.Open(source) != kAviOk) return 0;
  const int stream = ChooseVideoStream(avi.Streams());
  if (stream < 0) return 0;
  // Added in 64 bits, since two 32-bit values could wrap round and slip past the limit check
  // below.
  const std::uint64_t end = std::uint64_t{avi.Start(static_cast<std::size_t>(stream))} +
                            avi.Length(static_cast<std::size_t>(stream));
  if (end > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(end);
}

}  // namespace dw
