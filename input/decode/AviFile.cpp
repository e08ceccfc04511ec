#include "input/decode/AviFile.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "input/decode/AviScanSource.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/FrameDelays.h"
#include "input/decode/PackedMpeg4.h"
#include "input/decode/RiffChunk.h"

namespace dw {

static_assert(kAviTimeLimit == kFfmpegTimeLimit);

namespace {

// Sixteen million frames: days of video at any common frame rate.
constexpr std::uint64_t kMaxIndexEntries = std::uint64_t{1} << 24;
// Every chunk needs at least its 8-byte header in the file.
constexpr std::uint64_t kChunkHeaderSize = 8;
// How far into the first frame the headers that say how it was written lie.
constexpr std::uint32_t kFrameHeadersReach = 4096;

// What the walk over the chunks found besides the headers.
struct Layout {
  AviMainHeader main;
  bool hasMain = false;
  std::vector<AviStream> streams;
  std::vector<std::optional<RiffChunk>> indx;  // one a stream
  std::vector<AviMovi> movis;                  // one a RIFF part, in file order
  std::optional<RiffChunk> idx1;
  // The file ends inside a RIFF part, as a recording cut off does: its
  // indexes, written last, are missing or out of date.
  bool cutShort = false;
};

bool ReadData(RandomAccess& source, const RiffChunk& chunk, std::vector<std::uint8_t>& bytes) {
  bytes.resize(chunk.size);
  return source.ReadAt(chunk.data, bytes.data(), bytes.size());
}

// What a visit returns to end the walk early, with success.
constexpr int kWalkEnds = -1;

// Calls `visit` for each chunk inside a RIFF or LIST chunk, after its type;
// inside a cut one, the last may be cut too.
template <typename Visit>
int ForEachChild(RandomAccess& source, const RiffChunk& parent, Visit visit) {
  if (parent.size < 4) return kAviDamaged;
  std::uint64_t position = parent.data + 4;
  while (parent.end - position >= kChunkHeaderSize) {
    const std::optional<RiffChunk> chunk = parent.cut ? ReadCutChunk(source, position, parent.end)
                                                      : ReadChunk(source, position, parent.end);
    if (!chunk) return kAviDamaged;
    const int status = visit(*chunk);
    if (status == kWalkEnds) break;
    if (status != kAviOk) return status;
    position = chunk->next;
  }
  return kAviOk;
}

bool IsList(RandomAccess& source, const RiffChunk& chunk, std::uint32_t type) {
  return chunk.id == FourCc("LIST") && ReadListType(source, chunk) == type;
}

int ParseStreamList(RandomAccess& source, const RiffChunk& strl, Layout& layout) {
  AviStream stream;
  bool hasHeader = false;
  std::optional<RiffChunk> indx;
  std::vector<std::uint8_t> bytes;
  const int status = ForEachChild(source, strl, [&](const RiffChunk& chunk) {
    if (chunk.id == FourCc("strh")) {
      if (!ReadData(source, chunk, bytes)) return static_cast<int>(kAviUnreadable);
      const std::optional<AviStreamHeader> header = ParseAviStreamHeader(bytes);
      if (!header) return static_cast<int>(kAviDamaged);
      stream.header = *header;
      hasHeader = true;
    } else if (chunk.id == FourCc("strf")) {
      if (!ReadData(source, chunk, stream.format)) return static_cast<int>(kAviUnreadable);
    } else if (chunk.id == FourCc("indx")) {
      indx = chunk;
    }
    return static_cast<int>(kAviOk);
  });
  if (status != kAviOk) return status;
  if (!hasHeader) return kAviDamaged;
  if (stream.header.fccType == FourCc("vids")) stream.bitmap = ParseBitmapInfoHeader(stream.format);
  layout.streams.push_back(std::move(stream));
  layout.indx.push_back(indx);
  return kAviOk;
}

int ParseHeaderList(RandomAccess& source, const RiffChunk& hdrl, Layout& layout) {
  std::vector<std::uint8_t> bytes;
  const int status = ForEachChild(source, hdrl, [&](const RiffChunk& chunk) {
    if (chunk.id == FourCc("avih")) {
      if (!ReadData(source, chunk, bytes)) return static_cast<int>(kAviUnreadable);
      const std::optional<AviMainHeader> main = ParseAviMainHeader(bytes);
      if (!main) return static_cast<int>(kAviDamaged);
      layout.main = *main;
      layout.hasMain = true;
    } else if (IsList(source, chunk, FourCc("strl"))) {
      return ParseStreamList(source, chunk, layout);
    }
    return static_cast<int>(kAviOk);
  });
  if (status != kAviOk) return status;
  return layout.hasMain ? kAviOk : kAviDamaged;
}

AviMovi MoviOf(const RiffChunk& list) { return {list.data, list.data + 4, list.end, list.cut}; }

// The first RIFF part holds the headers, the first movi list and the legacy
// index. Only the headers must be whole when the file ends inside it. Zeros
// after the movi list end it: space a writer reserved, or a file extended.
int ParseFirstPart(RandomAccess& source, const RiffChunk& riff, Layout& layout) {
  bool hasHeaders = false;
  bool hasMovi = false;
  const int status = ForEachChild(source, riff, [&](const RiffChunk& chunk) {
    if (hasMovi && IsZeroHeader(chunk)) return kWalkEnds;
    if (!hasHeaders && IsList(source, chunk, FourCc("hdrl"))) {
      hasHeaders = true;
      return chunk.cut ? static_cast<int>(kAviDamaged) : ParseHeaderList(source, chunk, layout);
    }
    if (!hasMovi && IsList(source, chunk, FourCc("movi"))) {
      hasMovi = true;
      layout.movis.push_back(MoviOf(chunk));
    } else if (!layout.idx1 && chunk.id == FourCc("idx1")) {
      layout.idx1 = chunk;
    }
    return static_cast<int>(kAviOk);
  });
  if (status != kAviOk) return status;
  return hasHeaders && hasMovi ? kAviOk : kAviDamaged;
}

// Each later RIFF 'AVIX' part holds one more movi list, and may end in
// zeros as the first does.
int ParseExtendedPart(RandomAccess& source, const RiffChunk& riff, Layout& layout) {
  bool hasMovi = false;
  return ForEachChild(source, riff, [&](const RiffChunk& chunk) {
    if (hasMovi && IsZeroHeader(chunk)) return kWalkEnds;
    if (!hasMovi && IsList(source, chunk, FourCc("movi"))) {
      hasMovi = true;
      layout.movis.push_back(MoviOf(chunk));
    }
    return static_cast<int>(kAviOk);
  });
}

int ParseParts(RandomAccess& source, Layout& layout) {
  const std::uint64_t size = source.Size();
  std::uint8_t start[12];
  if (!source.ReadAt(0, start, sizeof start) || Le32(start) != FourCc("RIFF") ||
      Le32(start + 8) != FourCc("AVI ")) {
    return kAviNotAvi;
  }
  std::uint64_t position = 0;
  while (size - position >= kChunkHeaderSize) {
    std::optional<RiffChunk> chunk = ReadChunk(source, position, size);
    if (!chunk) {
      chunk = ReadCutChunk(source, position, size);
      if (!chunk || chunk->id != FourCc("RIFF")) return kAviDamaged;
      layout.cutShort = true;
    }
    if (IsZeroHeader(*chunk)) break;
    if (chunk->id == FourCc("RIFF")) {
      const std::optional<std::uint32_t> type = ReadListType(source, *chunk);
      int status = kAviOk;
      if (position == 0) {
        status = ParseFirstPart(source, *chunk, layout);
      } else if (type == FourCc("AVIX")) {
        status = ParseExtendedPart(source, *chunk, layout);
      }
      if (status != kAviOk) return status;
    }
    position = chunk->next;
  }
  return kAviOk;
}

// Streams with an OpenDML index take it; the others take the legacy index of
// the first part (or a scan of it when there is none) and a scan of every
// later part. A file cut short is scanned whole.
int BuildIndex(RandomAccess& source, const Layout& layout,
               std::vector<std::vector<AviChunk>>& chunks) {
  chunks.assign(layout.streams.size(), {});
  AviIndexTarget target{&chunks, std::vector<bool>(layout.streams.size(), false),
                        std::min(source.Size() / kChunkHeaderSize, kMaxIndexEntries)};
  bool anyLegacy = false;
  for (std::size_t s = 0; s < layout.streams.size(); ++s) {
    const std::optional<RiffChunk>& indx = layout.indx[s];
    if (!layout.cutShort && indx && OpenDmlEntriesInUse(source, *indx) > 0) {
      const int status = ReadOpenDmlIndex(source, *indx, chunks[s], target.room);
      if (status != kAviOk) return status;
    } else {
      target.wanted[s] = true;
      anyLegacy = true;
    }
  }
  if (!anyLegacy) return kAviOk;
  int status = layout.idx1 && !layout.cutShort
                   ? ReadLegacyIndex(source, *layout.idx1, layout.movis[0], target)
                   : ScanMovi(source, layout.movis[0], target);
  for (std::size_t part = 1; status == kAviOk && part < layout.movis.size(); ++part) {
    status = ScanMovi(source, layout.movis[part], target);
  }
  return status;
}

AviFileInfo InfoOf(const Layout& layout) {
  AviFileInfo info;
  info.dwStreams = static_cast<std::uint32_t>(layout.streams.size());
  info.dwWidth = layout.main.dwWidth;
  info.dwHeight = layout.main.dwHeight;
  for (const AviStream& stream : layout.streams) {
    if (stream.header.fccType != FourCc("vids")) continue;
    info.dwScale = stream.header.dwScale;
    info.dwRate = stream.header.dwRate;
    break;
  }
  return info;
}

}  // namespace

int AviFile::Open(RandomAccess& source, std::chrono::milliseconds allowed) {
  *this = AviFile();
  AviScanSource scan(source, std::chrono::steady_clock::now() + allowed);
  Layout layout;
  int status = ParseParts(scan, layout);
  std::vector<std::vector<AviChunk>> chunks;
  if (status == kAviOk) status = BuildIndex(scan, layout, chunks);
  if (scan.TimedOut()) return kAviTimedOut;
  if (status != kAviOk) return status;
  source_ = &source;
  main_ = layout.main;
  info_ = InfoOf(layout);
  streams_ = std::move(layout.streams);
  chunks_ = std::move(chunks);
  for (std::size_t s = 0; s < streams_.size(); ++s) LeaveOutEncoderLag(s);
  return kAviOk;
}

void AviFile::LeaveOutEncoderLag(std::size_t stream) {
  const AviStream& format = streams_[stream];
  if (!format.bitmap) return;
  std::vector<AviChunk>& chunks = chunks_[stream];
  const auto coded = [](const AviChunk& chunk) { return chunk.size > 0; };
  const auto first = std::find_if(chunks.begin(), chunks.end(), coded);
  if (first == chunks.end()) return;
  const auto next = std::find_if(first + 1, chunks.end(), coded);
  if (next == first + 1 || next == chunks.end()) return;
  std::vector<std::uint8_t> head(std::min(first->size, kFrameHeadersReach));
  if (!source_->ReadAt(first->offset, head.data(), head.size())) return;
  if (IsPackedMpeg4(*format.bitmap, format.header.fccHandler, format.format, head)) {
    chunks.erase(first + 1, next);
  }
}

std::uint32_t AviFile::Start(std::size_t stream) const {
  return stream < streams_.size() ? streams_[stream].header.dwStart : 0;
}

std::uint32_t AviFile::Length(std::size_t stream) const {
  if (stream >= streams_.size()) return 0;
  const AviStreamHeader& header = streams_[stream].header;
  // A stream of samples counts samples, not chunks; only whole frames can be
  // held against the index. Video is read a chunk a frame whatever its
  // header says.
  if (header.dwSampleSize != 0 && header.fccType != FourCc("vids")) return header.dwLength;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(header.dwLength, chunks_[stream].size()));
}

int AviFile::FrameChunk(std::size_t stream, std::uint64_t position, AviChunk& chunk) const {
  if (stream >= streams_.size()) return kAviNoFrame;
  const std::uint64_t start = Start(stream);
  if (position < start || position - start >= Length(stream)) return kAviNoFrame;
  const std::uint64_t n = position - start;
  if (n >= chunks_[stream].size()) return kAviNoFrame;
  chunk = chunks_[stream][n];
  return kAviOk;
}

int AviFile::ReadFrame(std::size_t stream, std::uint64_t position,
                       std::vector<std::uint8_t>& bytes) const {
  AviChunk chunk;
  const int status = FrameChunk(stream, position, chunk);
  if (status != kAviOk) return status;
  bytes.resize(chunk.size);
  return source_->ReadAt(chunk.offset, bytes.data(), bytes.size()) ? kAviOk : kAviUnreadable;
}

std::uint64_t AviFile::DecodeStart(std::size_t stream, std::uint64_t position,
                                   bool intraOnly) const {
  const std::uint64_t start = Start(stream);
  for (std::uint64_t p = position; p > start; --p) {
    AviChunk chunk;
    if (FrameChunk(stream, p, chunk) == kAviOk && chunk.size > 0 && (intraOnly || chunk.keyFrame)) {
      return p;
    }
  }
  return start;
}

bool AviFile::MarksKeyFrames(std::size_t stream) const {
  if (stream >= chunks_.size()) return false;
  return std::any_of(chunks_[stream].begin(), chunks_[stream].end(),
                     [](const AviChunk& chunk) { return chunk.size > 0 && !chunk.keyFrame; });
}

std::optional<int> AviFile::FrameDelay() const {
  if (info_.dwRate == 0) return std::nullopt;
  return RoundedDelay(info_.dwScale, info_.dwRate);
}

void AviFile::SetFrameDelays(TLead& target, std::uint64_t first) const {
  SetCarriedDelays(target, info_.dwScale, info_.dwRate, first);
}

int ChooseVideoStream(const std::vector<AviStream>& streams) {
  int chosen = -1;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    if (streams[i].header.fccType != FourCc("vids")) continue;
    if (chosen < 0 ||
        streams[i].header.wPriority < streams[static_cast<std::size_t>(chosen)].header.wPriority) {
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

}  // namespace dw
