/*
 * Builds AVI files in memory from a layout, so that tests can choose the streams, the kind of
 * index, the number of RIFF parts and the nesting. MakeAvi drives everything: Record lays out the
 * little-endian headers and index tables, and RiffWriter wraps them in chunks and lists while
 * noting where each one starts. Sizes and OpenDML offsets are unknown when their fields are
 * written, so zeros hold the place and are patched later. Lists must therefore be closed in strict
 * nesting order, and the result taken only when all are closed.
 */
#include "tests/support/AviFixture.h"

#include <algorithm>
#include <cstring>

namespace dw::test {

namespace {

// Writes RIFF chunks; lists are closed in the reverse order of opening.
class RiffWriter {
 public:
  std::size_t Position() const { return out_.bytes.size(); }

  // The size field is written as 0 and its offset kept on the open_ stack until End fills it in.
  void Begin(const char* id, const char* type) {
    out_.chunkStarts.push_back(Position());
    Id(id);
    open_.push_back(Position());
    U32(0);
    Id(type);
  }

  // Needs a list that is still open, since it pops the innermost one.
  void End() {
    const std::size_t sizeAt = open_.back();
    open_.pop_back();
    // The size counts the type code and the contents, but not the id or the size field. A list
    // holding one chunk of 3 data bytes gets 4 + 8 + 3 + 1 = 16.
    Patch32(sizeAt, static_cast<std::uint32_t>(Position() - sizeAt - 4));
    Pad();
  }

  // Returns the offset of the chunk's data.
  std::size_t Chunk(const char* id, const std::vector<std::uint8_t>& data) {
    out_.chunkStarts.push_back(Position());
    Id(id);
    // The stored size leaves out the padding: 5 bytes of data are recorded as 5, and a zero byte
    // follows them.
    U32(static_cast<std::uint32_t>(data.size()));
    const std::size_t at = Position();
    out_.bytes.insert(out_.bytes.end(), data.begin(), data.end());
    Pad();
    return at;
  }

  // Overwrites four bytes that must already have been written; it does not extend the buffer.
  void Patch32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out_.bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }

  void Patch64(std::size_t at, std::uint64_t value) {
    Patch32(at, static_cast<std::uint32_t>(value));
    Patch32(at + 4, static_cast<std::uint32_t>(value >> 32));
  }

  // Moves the result out, so this is the last call on a writer.
  AviBytes Take() { return std::move(out_); }

 private:
  // Copies exactly four characters, so a shorter id must not be passed.
  void Id(const char* id) { out_.bytes.insert(out_.bytes.end(), id, id + 4); }
  void U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out_.bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // RIFF chunks start at even offsets.
  void Pad() {
    if (Position() % 2 != 0) out_.bytes.push_back(0);
  }

  AviBytes out_;
  std::vector<std::size_t> open_;
};

// Little-endian fields of a record.
class Record {
 public:
  Record& U16(std::uint32_t value) { return Put(value, 2); }
  Record& U32(std::uint64_t value) { return Put(value, 4); }
  Record& U64(std::uint64_t value) { return Put(value, 8); }
  // Takes the first four characters by iterator, so zero bytes in an id are copied like any
  // others.
  Record& Id(const std::string& id) {
    bytes.insert(bytes.end(), id.begin(), id.begin() + 4);
    return *this;
  }
  Record& U8(std::uint32_t value) { return Put(value, 1); }
  std::vector<std::uint8_t> bytes;

 private:
  // Appends the lowest `count` bytes, lowest first, and drops higher bits: 0x12345 put as two
  // bytes becomes 45 23. Returning the record lets the fields be chained in file order.
  Record& Put(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
};

bool IsVideo(const AviStreamLayout& stream) { return stream.type == "vids"; }

// Stream 0 with video gives "00dc" and stream 12 with audio "12wb". The number has two decimal
// digits, so it must stay below 100.
std::string ChunkId(std::size_t stream, const AviStreamLayout& layout) {
  std::string id(2, '0');
  id[0] = static_cast<char>('0' + stream / 10);
  id[1] = static_cast<char>('0' + stream % 10);
  return id + (IsVideo(layout) ? "dc" : "wb");
}

bool IsDelta(const AviStreamLayout& stream, std::size_t frame) {
  return std::find(stream.deltaFrames.begin(), stream.deltaFrames.end(), frame) !=
         stream.deltaFrames.end();
}

// The frame count is that of the longest stream, over all RIFF parts. The flags field is 0x10
// whatever the index kind, even when no index is written.
std::vector<std::uint8_t> MainHeader(const AviLayout& layout) {
  std::size_t frames = 0;
  for (const AviStreamLayout& stream : layout.streams)
    frames = std::max(frames, stream.frames.size());
  Record r;
  r.U32(layout.microSecPerFrame).U32(0).U32(0).U32(0x10);
  r.U32(frames).U32(0).U32(layout.streams.size()).U32(0);
  r.U32(static_cast<std::uint32_t>(layout.width)).U32(static_cast<std::uint32_t>(layout.height));
  r.U32(0).U32(0).U32(0).U32(0);
  return r.bytes;
}

std::vector<std::uint8_t> StreamHeader(const AviLayout& layout, const AviStreamLayout& stream) {
  Record r;
  r.Id(stream.type).Id(stream.handler).U32(0).U16(stream.priority).U16(0).U32(0);
  r.U32(stream.scale).U32(stream.rate).U32(stream.start);
  // An explicit length wins over the number of frames. Audio needs this, because its length counts
  // samples and not chunks.
  r.U32(stream.length.value_or(static_cast<std::uint32_t>(stream.frames.size())));
  r.U32(0).U32(0xFFFFFFFFU).U32(stream.sampleSize);
  r.U16(0).U16(0).U16(static_cast<std::uint32_t>(layout.width));
  r.U16(static_cast<std::uint32_t>(layout.height));
  return r.bytes;
}

// Video gets a 40-byte bitmap header and other types a header for 8-bit mono PCM at 8000 Hz. The
// extra bytes follow directly, which is where a palette belongs.
std::vector<std::uint8_t> StreamFormat(const AviLayout& layout, const AviStreamLayout& stream) {
  Record r;
  if (IsVideo(stream)) {
    r.U32(40)
        .U32(static_cast<std::uint32_t>(layout.width))
        .U32(static_cast<std::uint32_t>(layout.height));
    r.U16(1).U16(stream.bitCount).U32(stream.compression);
    // The image size is worked out at 3 bytes a pixel whatever bitCount says: 4 × 2 gives 24.
    r.U32(static_cast<std::uint64_t>(layout.width) * layout.height * 3);
    r.U32(0).U32(0).U32(0).U32(0);
  } else {
    r.U16(1).U16(1).U32(8000).U32(8000).U16(1).U16(8).U16(0);
  }
  r.bytes.insert(r.bytes.end(), stream.formatExtra.begin(), stream.formatExtra.end());
  return r.bytes;
}

// What the index tables need to know about one data chunk, gathered while the movi lists are
// written.
struct Written {
  std::size_t stream;
  std::size_t header;  // the chunk header's offset
  // Bytes of data, without the header or padding.
  std::uint32_t size;
  bool key;
};

}  // namespace

AviBytes MakeAvi(const AviLayout& layout) {
  const std::size_t streamCount = layout.streams.size();
  std::size_t longest = 0;
  for (const AviStreamLayout& stream : layout.streams)
    longest = std::max(longest, stream.frames.size());
  // At least 1, so that the division below also works for a layout without frames.
  const std::size_t perPart =
      layout.framesPerPart == 0 ? std::max<std::size_t>(longest, 1) : layout.framesPerPart;
  // Rounds up: 5 frames at 2 a part make 3 parts, the last with one frame. A layout without frames
  // still gets one part, and so an empty movi list.
  const std::size_t parts = std::max<std::size_t>(1, (longest + perPart - 1) / perPart);
  const bool openDml = layout.index == AviIndexKind::kOpenDml;

  RiffWriter w;
  std::vector<std::size_t> superIndexAt(streamCount);
  w.Begin("RIFF", "AVI ");
  w.Begin("LIST", "hdrl");
  w.Chunk("avih", MainHeader(layout));
  for (std::size_t s = 0; s < streamCount; ++s) {
    w.Begin("LIST", "strl");
    w.Chunk("strh", StreamHeader(layout, layout.streams[s]));
    w.Chunk("strf", StreamFormat(layout, layout.streams[s]));
    if (openDml) {
      Record super;
      super.U16(4).U8(0).U8(0).U32(parts).Id(ChunkId(s, layout.streams[s])).U32(0).U32(0).U32(0);
      // Reserves one zeroed 16-byte entry for each part. This index comes before the movi lists in
      // the file, so its entries are filled in as each part is finished.
      super.bytes.resize(super.bytes.size() + 16 * parts);
      // The fields before the entries take 24 bytes, so this is the offset of the first entry.
      superIndexAt[s] = w.Chunk("indx", super.bytes) + 24;
    }
    w.End();
  }
  w.End();

  std::vector<Written> legacy;
  std::size_t firstMoviType = 0;
  for (std::size_t part = 0; part < parts; ++part) {
    if (part > 0) w.Begin("RIFF", "AVIX");
    const std::size_t moviStart = w.Position();
    w.Begin("LIST", "movi");
    // Skips the list's id and size, which gives the offset of the 'movi' type code.
    if (part == 0) firstMoviType = moviStart + 8;
    std::vector<std::vector<Written>> written(streamCount);
    // Streams are interleaved frame by frame. One that has run out is skipped, while an empty
    // frame still gets a chunk of size 0 and an index entry.
    for (std::size_t f = part * perPart; f < std::min(longest, (part + 1) * perPart); ++f) {
      for (std::size_t s = 0; s < streamCount; ++s) {
        const AviStreamLayout& stream = layout.streams[s];
        if (f >= stream.frames.size()) continue;
        for (int d = 0; d < layout.recDepth; ++d) w.Begin("LIST", "rec ");
        // Taken after the 'rec ' lists are opened, so the index points at the data chunk and not
        // at a list around it.
        const std::size_t header = w.Position();
        w.Chunk(ChunkId(s, stream).c_str(), stream.frames[f]);
        for (int d = 0; d < layout.recDepth; ++d) w.End();
        const Written entry{s, header, static_cast<std::uint32_t>(stream.frames[f].size()),
                            !IsDelta(stream, f)};
        written[s].push_back(entry);
        // The idx1 table covers the first part only; frames in later parts have no entry in it.
        if (part == 0) legacy.push_back(entry);
      }
    }
    if (openDml) {
      for (std::size_t s = 0; s < streamCount; ++s) {
        Record ix;
        ix.U16(2).U8(0).U8(1).U32(written[s].size()).Id(ChunkId(s, layout.streams[s]));
        ix.U64(moviStart).U32(0);
        for (const Written& entry : written[s]) {
          // Offsets lead to the data, past its 8-byte header, and count from the start of the movi
          // list. The first chunk of a list without 'rec ' starts 12 bytes in, so its entry says
          // 20. The top bit of the size marks a frame that is not a key frame.
          ix.U32(entry.header + 8 - moviStart).U32(entry.size | (entry.key ? 0 : 0x80000000U));
        }
        std::string id = "ix" + ChunkId(s, layout.streams[s]).substr(0, 2);
        const std::size_t at = w.Position();
        w.Chunk(id.c_str(), ix.bytes);
        // Fills this part's super index entry: the offset of the ix chunk in 8 bytes, its size
        // including the header in 4, and its number of frames in 4.
        w.Patch64(superIndexAt[s] + 16 * part, at);
        w.Patch32(superIndexAt[s] + 16 * part + 8, static_cast<std::uint32_t>(ix.bytes.size() + 8));
        w.Patch32(superIndexAt[s] + 16 * part + 12, static_cast<std::uint32_t>(written[s].size()));
      }
    }
    w.End();
    if (part == 0 && (layout.index == AviIndexKind::kLegacyRelative ||
                      layout.index == AviIndexKind::kLegacyAbsolute)) {
      // Relative offsets count from the 'movi' type code, so the first chunk is at 4 when it has
      // no 'rec ' list around it. Unlike the OpenDML entries, they lead to the chunk's header.
      const std::size_t base = layout.index == AviIndexKind::kLegacyRelative ? firstMoviType : 0;
      Record idx1;
      for (const Written& entry : legacy) {
        idx1.Id(ChunkId(entry.stream, layout.streams[entry.stream])).U32(entry.key ? 0x10 : 0);
        idx1.U32(entry.header - base).U32(entry.size);
      }
      w.Chunk("idx1", idx1.bytes);
    }
    // Closes the RIFF part after idx1, which belongs inside it but outside the movi list.
    w.End();
  }
  return w.Take();
}

AviStreamLayout VideoStream(std::size_t count, std::size_t size, std::uint16_t priority) {
  AviStreamLayout stream;
  stream.priority = priority;
  for (std::size_t i = 0; i < count; ++i) {
    // The fill value is one byte, so it wraps to 0 at frame 255.
    stream.frames.emplace_back(size, static_cast<std::uint8_t>(i + 1));
  }
  return stream;
}

AviStreamLayout AudioStream(std::size_t count) {
  AviStreamLayout stream;
  stream.type = "auds";
  // Four zero bytes, built by count because a literal would end at its first zero.
  stream.handler = std::string(4, '\0');
  stream.scale = 1;
  stream.rate = 8000;
  stream.sampleSize = 1;
  // One sample is one byte, so 3 chunks give a length of 48.
  stream.length = static_cast<std::uint32_t>(count * 16);
  // 0x80 is silence in unsigned 8-bit samples.
  for (std::size_t i = 0; i < count; ++i) stream.frames.emplace_back(16, 0x80);
  return stream;
}

}  // namespace dw::test
