#pragma once

#include <cstdint>
#include <vector>

#include "input/decode/RandomAccess.h"
#include "input/decode/RiffChunk.h"

namespace dw {

// Where one frame's data lies; a dropped frame is an empty chunk.
struct AviChunk {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
  // True when the index marks a key frame, and for chunks found by a scan,
  // where nothing tells.
  bool keyFrame = true;
};

// The data area of one `movi` list.
struct AviMovi {
  std::uint64_t base = 0;   // offset of the list type, where relative idx1 offsets count from
  std::uint64_t begin = 0;  // first chunk
  std::uint64_t end = 0;
  // The file ends inside the list: its last chunk may be cut short.
  bool cut = false;
};

// The per-stream chunk lists one pass fills, and the room left in them.
struct AviIndexTarget {
  std::vector<std::vector<AviChunk>>* chunks = nullptr;  // one list a stream
  std::vector<bool> wanted;                              // streams this pass fills
  std::uint64_t room = 0;                                // entries still allowed in all
};

// Deepest nesting of LIST chunks inside a movi list (`rec ` lists need one).
inline constexpr int kMaxAviListDepth = 8;

// The legacy index of the first RIFF part. Its offsets count from the file's
// start or from the movi list, whichever the first entry's chunk header
// confirms; every entry must lie inside the movi list.
int ReadLegacyIndex(RandomAccess& source, const RiffChunk& idx1, const AviMovi& movi,
                    AviIndexTarget& target);

// Finds the stream chunks of a movi list by walking it, `rec ` lists
// included. In a list the file ends inside, the chunk cut short is left out.
int ScanMovi(RandomAccess& source, const AviMovi& movi, AviIndexTarget& target);

// How many entries an OpenDML index (`indx`) says it uses; 0 when it is too
// short to tell. Writers reserve such an index and may leave it empty.
std::uint32_t OpenDmlEntriesInUse(RandomAccess& source, const RiffChunk& indx);

// An OpenDML index (`indx`): a super index of standard `ix##` indexes, or a
// standard index itself. Every chunk it names must lie inside the file.
int ReadOpenDmlIndex(RandomAccess& source, const RiffChunk& indx, std::vector<AviChunk>& chunks,
                     std::uint64_t& room);

}  // namespace dw
