#include "input/decode/ReadAviFrames.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "input/decode/AviDecompressor.h"
#include "input/decode/AviFile.h"
#include "input/decode/FileRandomAccess.h"

namespace dw {

namespace {

// Read's frames when it started between key frames of a decoder that
// turns out to reorder frames, or when a lead-in's pictures could not be
// told from the others.
constexpr int kReorders = -1;

// Where a reader starts decoding for a wanted frame: at the chunk before it
// that decodes on its own; one key frame before that, for a decoder that
// reorders frames, leaving out the pictures before the first; or at the
// stream's start.
enum class DecodeFrom { kKeyFrame, kKeyFrameBefore, kStreamStart };

DecodedBlock AviFailed(int status) { return {0, kBlockAviFailed, status}; }
DecodedBlock FrameFailed(int status) { return {0, kBlockFrameFailed, status}; }

// Decodes one stream's chunks in order from a lead-in on and hands out the
// pictures from a wanted position; it can go on with the next block where
// the last one ended.
class StreamReader {
 public:
  StreamReader(const AviFile& avi, std::size_t stream)
      : avi_(&avi), stream_(stream), start_(avi.Start(stream)), end_(start_ + avi.Length(stream)) {}

  // Opens the decoder where `from` says, for the pictures from `wanted` on.
  DecodedBlock Open(std::uint64_t wanted, DecodeFrom from) {
    if (const int status = decompressor_.Open(avi_->Streams()[stream_]); status != kFrameOk) {
      return FrameFailed(status);
    }
    leadIn_ = start_;
    if (from != DecodeFrom::kStreamStart) {
      if (const int read = decompressor_.LeadIn(*avi_, stream_, wanted, leadIn_); read != kAviOk) {
        return AviFailed(read);
      }
    }
    next_ = leadIn_;
    position_ = leadIn_;
    if (from == DecodeFrom::kKeyFrameBefore && leadIn_ > start_) {
      ledIn_ = true;
      // An open GOP's leading pictures refer to the key frame before.
      for (std::uint64_t chunk = avi_->DecodeStart(stream_, leadIn_ - 1, false); chunk < leadIn_;
           ++chunk) {
        if (const int read = avi_->ReadFrame(stream_, chunk, bytes_); read != kAviOk) {
          return AviFailed(read);
        }
        if (const int status = decompressor_.SendLeadIn(bytes_); status != kFrameOk) {
          return FrameFailed(status);
        }
      }
    }
    return {};
  }

  // Appends up to `count` pictures from `wanted` on (not before the
  // position reached): the number appended; none, with the cause, when a
  // chunk does not read, the stream does not decode (no chunk of it so far
  // did), or a picture size stops it; or kReorders.
  DecodedBlock Read(TLead& target, std::uint64_t wanted, int count) {
    int n = 0;
    // Chunks sent ahead decode on worker threads while the pictures before
    // them are taken; none past the block, which may be the last one read.
    // A chunk that does not read is left for its turn, so the frames
    // before it stay.
    const std::uint64_t blockEnd = std::min(end_, std::max(wanted, position_) + count);
    const auto ahead = static_cast<std::uint64_t>(decompressor_.Ahead());
    bool readable = true;
    while (n < count && position_ < end_) {
      for (; readable && next_ < blockEnd && next_ < position_ + ahead; ++next_) {
        readable = avi_->ReadFrame(stream_, next_, bytes_) == kAviOk;
        if (!readable) break;
        if (const int status = decompressor_.Send(bytes_); status != kFrameOk) {
          return FrameFailed(status);
        }
      }
      Raster picture;
      int status = decompressor_.Take(picture);
      if (ledIn_ ? decompressor_.LeadInUntold() : leadIn_ > start_ && decompressor_.Reorders()) {
        return {kReorders};
      }
      if (status == kFrameLater) {
        if (next_ < end_) {
          if (const int read = avi_->ReadFrame(stream_, next_++, bytes_); read != kAviOk) {
            return AviFailed(read);
          }
          status = decompressor_.Send(bytes_);
        } else {
          status = decompressor_.Drain();
        }
        if (status != kFrameOk) return FrameFailed(status);
        continue;
      }
      std::shared_ptr<const Raster> shown;
      if (status == kFrameRepeat) {
        // A dropped frame shares the picture before it.
        shown = shownLast_ ? target.SharedBitmapListItem(target.BitmapListCount() - 1) : previous_;
      } else if (status != kFrameOk) {
        return FrameFailed(status);
      } else {
        shown = std::make_shared<Raster>(std::move(picture));
      }
      shownLast_ = position_ >= wanted;
      if (shownLast_) {
        target.InsertBitmapListItem(-1, std::move(shown));
        ++n;
      } else {
        previous_ = std::move(shown);
      }
      ++position_;
    }
    if (decompressor_.OnlyDamage()) return FrameFailed(kFrameDamaged);
    // The next block may start with a dropped frame.
    if (shownLast_) {
      previous_ = target.SharedBitmapListItem(target.BitmapListCount() - 1);
      shownLast_ = false;
    }
    return {n};
  }

  // The position of the next picture Read hands out.
  std::uint64_t Position() const { return position_; }
  std::uint64_t Start() const { return start_; }

 private:
  const AviFile* avi_;
  std::size_t stream_;
  std::uint64_t start_;
  std::uint64_t end_;
  AviDecompressor decompressor_;
  std::uint64_t leadIn_ = 0;
  // Chunks from the key frame before leadIn_ went in as a lead-in.
  bool ledIn_ = false;
  // The next chunk to send and the position of the next picture.
  std::uint64_t next_ = 0;
  std::uint64_t position_ = 0;
  std::vector<std::uint8_t> bytes_;
  // The picture before the next one: the last in the target while a block
  // is read and shownLast_ is set, else previous_.
  bool shownLast_ = false;
  std::shared_ptr<const Raster> previous_;
};

// Reads the block from the avi's video stream with a fresh reader, which
// is left in `reader` when it read frames.
DecodedBlock ReadFrom(TLead& target, const AviFile& avi, int first, int count,
                      std::unique_ptr<StreamReader>& reader) {
  const int chosen = ChooseVideoStream(avi.Streams());
  if (chosen < 0) return AviFailed(kAviNoFrame);
  const auto stream = static_cast<std::size_t>(chosen);
  const std::uint64_t wanted =
      avi.Start(stream) + static_cast<std::uint64_t>(std::max(first - 1, 0));
  if (wanted >= avi.Start(stream) + avi.Length(stream)) return AviFailed(kAviNoFrame);

  // A reordering decoder, found out only while decoding, starts a key frame
  // earlier, where the index tells key frames, else at the stream's start.
  DecodedBlock block;
  for (const DecodeFrom from :
       {DecodeFrom::kKeyFrame, DecodeFrom::kKeyFrameBefore, DecodeFrom::kStreamStart}) {
    if (from == DecodeFrom::kKeyFrameBefore && !avi.MarksKeyFrames(stream)) continue;
    target.ClearBitmapList();
    reader = std::make_unique<StreamReader>(avi, stream);
    block = reader->Open(wanted, from);
    if (block.status == kBlockOk) block = reader->Read(target, wanted, count);
    if (block.frames != kReorders) break;
  }
  if (block.frames <= 0) {
    reader.reset();
    return block;
  }
  avi.SetFrameDelays(target, wanted);
  return block;
}

// What tells a file from the same file changed.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
  std::error_code error;
  FileStamp stamp{std::filesystem::file_size(file, error), {}};
  if (error) return std::nullopt;
  stamp.modified = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return stamp;
}

// The file the last block was read from, with its index and the reader
// where that block ended. The input store reads the same file again and
// again: a decode test, then block after block, and a decoder that reorders
// frames would otherwise decode every block from the stream's start. Held
// by address, since the reader refers to the avi and the avi to the source.
struct OpenAvi {
  std::filesystem::path file;
  FileStamp stamp;
  FileRandomAccess source;
  AviFile avi;
  std::unique_ptr<StreamReader> reader;
};

std::mutex openAviMutex;
std::unique_ptr<OpenAvi> openAvi;

}  // namespace

DecodedBlock ReadAviFrames(TLead& target, const std::filesystem::path& file, int first, int count) {
  const std::optional<FileStamp> stamp = StampOf(file);
  if (!stamp) return AviFailed(kAviUnreadable);
  target.ClearBitmapList();
  if (count <= 0) return {0, kBlockNoCount};
  const std::lock_guard lock(openAviMutex);
  if (!openAvi || openAvi->file != file || openAvi->stamp != *stamp) {
    openAvi.reset();
    auto opened = std::make_unique<OpenAvi>();
    opened->file = file;
    opened->stamp = *stamp;
    if (!opened->source.Open(file)) return AviFailed(kAviUnreadable);
    if (const int status = opened->avi.Open(opened->source); status != kAviOk) {
      return AviFailed(status);
    }
    openAvi = std::move(opened);
  }
  try {
    if (StreamReader* reader = openAvi->reader.get()) {
      const std::uint64_t wanted =
          reader->Start() + static_cast<std::uint64_t>(std::max(first - 1, 0));
      if (first > 0 && wanted == reader->Position()) {
        const DecodedBlock block = reader->Read(target, wanted, count);
        if (block.frames > 0) {
          openAvi->avi.SetFrameDelays(target, wanted);
          return block;
        }
        target.ClearBitmapList();
      }
    }
    return ReadFrom(target, openAvi->avi, first, count, openAvi->reader);
  } catch (...) {
    // A reader stopped halfway through a chunk, by memory running out,
    // cannot go on with the next block.
    openAvi.reset();
    throw;
  }
}

void CloseKeptAviReader(const std::filesystem::path& file) {
  const std::lock_guard lock(openAviMutex);
  if (openAvi && openAvi->file == file) openAvi.reset();
}

DecodedBlock ReadAviFrames(TLead& target, RandomAccess& source, int first, int count) {
  target.ClearBitmapList();
  if (count <= 0) return {0, kBlockNoCount};
  AviFile avi;
  if (const int status = avi.Open(source); status != kAviOk) return AviFailed(status);
  std::unique_ptr<StreamReader> reader;
  return ReadFrom(target, avi, first, count, reader);
}

}  // namespace dw
