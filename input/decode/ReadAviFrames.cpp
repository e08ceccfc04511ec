#include "input/decode/ReadAviFrames.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

#include "input/decode/AviDecompressor.h"
#include "input/decode/AviFile.h"
#include "input/decode/FileRandomAccess.h"

namespace dw {

namespace {

// Where decoding must begin for the picture at `position`: the nearest coded
// chunk at or before it that decodes on its own. A dropped frame needs the
// picture before it; a frame that depends on others needs its key frame.
std::uint64_t LeadIn(const AviFile& avi, std::size_t stream, std::uint64_t position,
                     bool intraOnly) {
  const std::uint64_t start = avi.Start(stream);
  for (std::uint64_t p = position; p > start; --p) {
    AviChunk chunk;
    if (avi.FrameChunk(stream, p, chunk) == kAviOk && chunk.size > 0 &&
        (intraOnly || chunk.keyFrame)) {
      return p;
    }
  }
  return start;
}

struct Block {
  const AviFile& avi;
  std::size_t stream;
  std::uint64_t wanted;  // the first position read
  std::uint64_t end;
  int count;
};

// ReadBlock's answer when it started between key frames of a decoder that
// turns out to reorder frames.
constexpr int kReorders = -1;

// Appends the block's pictures, decoding from the stream's start or from the
// lead-in of the first one; the number of pictures, 0 when a frame does not
// decode.
int ReadBlock(TLead& target, const Block& block, bool fromStart) {
  AviDecompressor decompressor;
  if (decompressor.Open(block.avi.Streams()[block.stream]) != kFrameOk) return 0;
  const std::uint64_t leadIn =
      fromStart ? block.avi.Start(block.stream)
                : LeadIn(block.avi, block.stream, block.wanted, decompressor.IntraOnly());
  // Chunks go in from the lead-in on; pictures come out in the same order,
  // some decoders' only after later chunks went in.
  std::uint64_t next = leadIn;
  std::uint64_t position = leadIn;
  std::vector<std::uint8_t> bytes;
  const Raster* picture = nullptr;
  int n = 0;
  while (n < block.count && position < block.end) {
    int status = decompressor.Take(picture);
    if (leadIn > block.avi.Start(block.stream) && decompressor.Reorders()) {
      return kReorders;
    }
    if (status == kFrameLater) {
      if (next < block.end) {
        if (block.avi.ReadFrame(block.stream, next++, bytes) != kAviOk) return 0;
        status = decompressor.Send(bytes);
      } else {
        status = decompressor.Drain();
      }
      if (status != kFrameOk) return 0;
      continue;
    }
    if (status != kFrameOk) return 0;
    if (position >= block.wanted) {
      target.InsertBitmapListItem(-1, *picture);
      ++n;
    }
    ++position;
  }
  return n;
}

int FrameDelay(const AviFileInfo& info) {
  const std::uint64_t delay = std::uint64_t{info.dwScale} * 1000 / info.dwRate;
  return static_cast<int>(std::min<std::uint64_t>(delay, std::numeric_limits<int>::max()));
}

}  // namespace

int ReadAviFrames(TLead& target, const std::filesystem::path& file, int first, int count) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return 0;
  target.ClearBitmapList();
  FileRandomAccess source;
  return source.Open(file) ? ReadAviFrames(target, source, first, count) : 0;
}

int ReadAviFrames(TLead& target, RandomAccess& source, int first, int count) {
  target.ClearBitmapList();
  if (count <= 0) return 0;
  AviFile avi;
  if (avi.Open(source) != kAviOk) return 0;
  const int chosen = ChooseVideoStream(avi.Streams());
  if (chosen < 0) return 0;
  const auto stream = static_cast<std::size_t>(chosen);
  const std::uint64_t start = avi.Start(stream);
  const std::uint64_t end = start + avi.Length(stream);
  const std::uint64_t wanted = start + static_cast<std::uint64_t>(std::max(first - 1, 0));
  if (wanted >= end) return 0;

  Block block{avi, stream, wanted, end, count};
  int n = ReadBlock(target, block, false);
  // A reordering decoder, found out only while decoding, reads from the start.
  if (n == kReorders) {
    target.ClearBitmapList();
    n = ReadBlock(target, block, true);
  }
  if (n <= 0) return 0;
  if (avi.Info().dwRate != 0) target.BitmapDelay = FrameDelay(avi.Info());
  return n;
}

}  // namespace dw
