/*
 * Turns three ways of locating an AVI's data into lists of chunks: the legacy index, the OpenDML
 * index, and a walk over a movi list. The legacy reader and the walk serve all wanted streams at
 * once through Add, while the OpenDML reader fills the list of one stream. Chunks are appended in
 * the order they are met, so a caller must take the parts of a file in order. Every route draws on
 * the same allowance, room, which bounds the memory an index can claim.
 */
#include "input/decode/AviIndex.h"

#include <algorithm>
#include <optional>

#include "input/decode/AviStatus.h"

namespace dw {

namespace {

constexpr std::size_t kLegacyEntrySize = 16;
constexpr std::uint32_t kLegacyKeyFrame = 0x10;
constexpr std::size_t kOpenDmlHeaderSize = 24;
constexpr std::size_t kSuperEntrySize = 16;
constexpr std::uint8_t kIndexOfIndexes = 0x00;
constexpr std::uint8_t kIndexOfChunks = 0x01;
// The top bit of an OpenDML size field, with the opposite sense to the legacy flag: set means not
// a key frame. It must be masked off before the size is used.
constexpr std::uint32_t kNotKeyFrame = 0x80000000U;
// Indexes are read this many bytes at a time, never whole.
constexpr std::uint64_t kBlockBytes = 64 * 1024;

// The stream a data chunk belongs to, from its two leading digits; -1 for
// any other chunk and for palette changes, which are not frames.
int StreamOf(std::uint32_t id) {
  // Ids are read little-endian, so the first character is the lowest byte: "01wb" gives '0' and
  // '1', hence stream 1.
  const auto c0 = static_cast<char>(id & 0xFF);
  const auto c1 = static_cast<char>(id >> 8 & 0xFF);
  const auto c2 = static_cast<char>(id >> 16 & 0xFF);
  const auto c3 = static_cast<char>(id >> 24 & 0xFF);
  if (c0 < '0' || c0 > '9' || c1 < '0' || c1 > '9') return -1;
  if (c2 == 'p' && c3 == 'c') return -1;
  return (c0 - '0') * 10 + (c1 - '0');
}

// Chunks of unwanted or unknown streams are passed over as success and use no room, so a stream
// already filled from its OpenDML index gets no duplicates.
int Add(AviIndexTarget& target, int stream, const AviChunk& chunk) {
  if (stream < 0 || static_cast<std::size_t>(stream) >= target.wanted.size() ||
      !target.wanted[static_cast<std::size_t>(stream)]) {
    return kAviOk;
  }
  if (target.room == 0) return kAviIndexTooLarge;
  --target.room;
  (*target.chunks)[static_cast<std::size_t>(stream)].push_back(chunk);
  return kAviOk;
}

bool ChunkIdAt(RandomAccess& source, std::uint64_t offset, std::uint32_t id) {
  std::uint8_t header[4];
  return source.ReadAt(offset, header, sizeof header) && Le32(header) == id;
}

// Offsets of the legacy index count from the file's start when the chunk
// named by the first entry is found there, else from the movi list.
std::optional<std::uint64_t> LegacyBase(RandomAccess& source, const AviMovi& movi,
                                        std::uint32_t offset, std::uint32_t id) {
  // The file's start is tried first; the id must match at the offset, which points at the chunk's
  // header, not its data.
  if (ChunkIdAt(source, offset, id)) return 0;
  if (ChunkIdAt(source, movi.base + offset, id)) return movi.base;
  return std::nullopt;
}

// How many entries of `entrySize` bytes one block holds.
std::uint64_t BlockEntries(std::size_t entrySize) {
  // An entry can take up to 65535 x 4 = 262140 bytes, more than a block. The quotient is then 0,
  // and without the minimum of 1 the reading loops would never advance.
  return std::max<std::uint64_t>(1, kBlockBytes / entrySize);
}

// Reads entries [first, first + count) of `entrySize` bytes from `offset`
// into `block`.
bool ReadBlock(RandomAccess& source, std::uint64_t offset, std::size_t entrySize,
               std::uint64_t first, std::uint64_t count, std::vector<std::uint8_t>& block) {
  block.resize(static_cast<std::size_t>(count) * entrySize);
  return source.ReadAt(offset + first * entrySize, block.data(), block.size());
}

int ReadStandardIndex(RandomAccess& source, const RiffChunk& ix, std::vector<AviChunk>& chunks,
                      std::uint64_t& room) {
  std::uint8_t header[kOpenDmlHeaderSize];
  if (ix.size < sizeof header) return kAviDamaged;
  if (!source.ReadAt(ix.data, header, sizeof header)) return kAviUnreadable;
  // The header gives the entry size in 4-byte units: 2 means 8 bytes, an offset and a size. Larger
  // entries are accepted and their further bytes skipped.
  const std::size_t entrySize = std::size_t{Le16(header)} * 4;
  const std::uint32_t inUse = Le32(header + 4);
  const std::uint64_t base = Le64(header + 12);
  if (header[3] != kIndexOfChunks || entrySize < 8) return kAviDamaged;
  // Dividing the space avoids overflow in a product: a 104-byte chunk leaves 80 bytes after the
  // header, enough for 10 entries of 8.
  if (inUse > (ix.size - sizeof header) / entrySize) return kAviDamaged;
  // Checked before the reserve below, so that a huge count cannot allocate memory first.
  if (inUse > room) return kAviIndexTooLarge;
  const std::uint64_t fileSize = source.Size();
  chunks.reserve(chunks.size() + inUse);
  std::vector<std::uint8_t> block;
  const std::uint64_t step = BlockEntries(entrySize);
  for (std::uint64_t first = 0; first < inUse; first += step) {
    const std::uint64_t count = std::min<std::uint64_t>(step, inUse - first);
    if (!ReadBlock(source, ix.data + sizeof header, entrySize, first, count, block)) {
      return kAviUnreadable;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = block.data() + i * entrySize;
      const std::uint32_t offset = Le32(entry);
      const std::uint32_t size = Le32(entry + 4) & ~kNotKeyFrame;
      // Offsets point at the data, after the chunk's 8-byte header.
      if (base > fileSize || offset > fileSize - base) return kAviDamaged;
      const std::uint64_t data = base + offset;
      // At least 8 bytes must precede the data for its chunk header. Subtracting from the file
      // size keeps the comparison from wrapping.
      if (data < 8 || size > fileSize - data) return kAviDamaged;
      chunks.push_back({data, size, (Le32(entry + 4) & kNotKeyFrame) == 0});
    }
  }
  room -= inUse;
  return kAviOk;
}

// Walks the chunks in [begin, end) and descends into nested lists, so grouped chunks are found in
// file order. The depth limit bounds the recursion.
int ScanList(RandomAccess& source, std::uint64_t begin, std::uint64_t end, bool cut,
             AviIndexTarget& target, int depth) {
  std::uint64_t position = begin;
  while (end - position >= 8) {
    const std::optional<RiffChunk> chunk =
        cut ? ReadCutChunk(source, position, end) : ReadChunk(source, position, end);
    if (!chunk) return kAviDamaged;
    if (IsZeroHeader(*chunk)) break;
    int status = kAviOk;
    if (chunk->id == FourCc("LIST")) {
      if (depth >= kMaxAviListDepth) return kAviDamaged;
      // A cut list too short for its type holds no chunks and ends the scan normally; in a whole
      // list the same size is damage.
      if (chunk->size < 4) return chunk->cut ? kAviOk : kAviDamaged;
      status = ScanList(source, chunk->data + 4, chunk->end, chunk->cut, target, depth + 1);
    } else if (!chunk->cut) {
      // A cut chunk never gets here, as its data is incomplete. The scan has no key frame flags to
      // read, so it marks each chunk as key.
      status = Add(target, StreamOf(chunk->id), {chunk->data, chunk->size, true});
    }
    if (status != kAviOk) return status;
    position = chunk->next;
  }
  return kAviOk;
}

}  // namespace

int ReadLegacyIndex(RandomAccess& source, const RiffChunk& idx1, const AviMovi& movi,
                    AviIndexTarget& target) {
  const std::uint64_t count = idx1.size / kLegacyEntrySize;
  std::optional<std::uint64_t> base;
  std::vector<std::uint8_t> block;
  const std::uint64_t step = BlockEntries(kLegacyEntrySize);
  for (std::uint64_t first = 0; first < count; first += step) {
    const std::uint64_t entries = std::min(step, count - first);
    if (!ReadBlock(source, idx1.data, kLegacyEntrySize, first, entries, block)) {
      return kAviUnreadable;
    }
    for (std::size_t i = 0; i < entries; ++i) {
      const std::uint8_t* entry = block.data() + i * kLegacyEntrySize;
      const std::uint32_t id = Le32(entry);
      const int stream = StreamOf(id);
      if (stream < 0) continue;
      const std::uint32_t offset = Le32(entry + 8);
      const std::uint32_t size = Le32(entry + 12);
      // Settled once, by the first entry that names a data chunk, even of an unwanted stream, and
      // then used for all later entries.
      if (!base) base = LegacyBase(source, movi, offset, id);
      if (!base) return kAviDamaged;
      const std::uint64_t header = *base + offset;
      // The header and data must both lie inside the movi list: with 108 bytes left from the
      // header, the size may be at most 100. The order of the tests keeps the unsigned
      // subtractions from wrapping.
      if (header < movi.begin || header > movi.end || movi.end - header < 8 ||
          size > movi.end - header - 8) {
        return kAviDamaged;
      }
      const int status =
          Add(target, stream, {header + 8, size, (Le32(entry + 4) & kLegacyKeyFrame) != 0});
      if (status != kAviOk) return status;
    }
  }
  return kAviOk;
}

int ScanMovi(RandomAccess& source, const AviMovi& movi, AviIndexTarget& target) {
  return ScanList(source, movi.begin, movi.end, movi.cut, target, 0);
}

// An index that is too short or does not read counts as having no entries, which lets the caller
// turn to another way of finding the chunks.
std::uint32_t OpenDmlEntriesInUse(RandomAccess& source, const RiffChunk& indx) {
  std::uint8_t header[8];
  if (indx.size < kOpenDmlHeaderSize || !source.ReadAt(indx.data, header, sizeof header)) {
    return 0;
  }
  return Le32(header + 4);
}

int ReadOpenDmlIndex(RandomAccess& source, const RiffChunk& indx, std::vector<AviChunk>& chunks,
                     std::uint64_t& room) {
  std::uint8_t header[kOpenDmlHeaderSize];
  if (indx.size < sizeof header) return kAviDamaged;
  if (!source.ReadAt(indx.data, header, sizeof header)) return kAviUnreadable;
  // The stream's index may list its chunks directly instead of pointing at further indexes.
  if (header[3] == kIndexOfChunks) return ReadStandardIndex(source, indx, chunks, room);
  const std::uint32_t inUse = Le32(header + 4);
  if (header[3] != kIndexOfIndexes || Le16(header) != kSuperEntrySize / 4) return kAviDamaged;
  if (inUse > (indx.size - sizeof header) / kSuperEntrySize) return kAviDamaged;
  std::vector<std::uint8_t> block;
  const std::uint64_t step = BlockEntries(kSuperEntrySize);
  for (std::uint64_t first = 0; first < inUse; first += step) {
    const std::uint64_t count = std::min<std::uint64_t>(step, inUse - first);
    if (!ReadBlock(source, indx.data + sizeof header, kSuperEntrySize, first, count, block)) {
      return kAviUnreadable;
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Each entry starts with the file position of a standard index chunk's header; its remaining
      // 8 bytes are not used. That chunk may lie anywhere in the file, so the file's size is the
      // limit.
      const std::uint64_t offset = Le64(block.data() + i * kSuperEntrySize);
      const std::optional<RiffChunk> ix = ReadChunk(source, offset, source.Size());
      if (!ix) return kAviDamaged;
      const int status = ReadStandardIndex(source, *ix, chunks, room);
      if (status != kAviOk) return status;
    }
  }
  return kAviOk;
}

}  // namespace dw
