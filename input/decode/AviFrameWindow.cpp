#include "input/decode/AviFrameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "input/decode/AviStatus.h"
#include "input/decode/FrameStatus.h"

namespace dw {

namespace {

DecodedBlock AviFailed(int status) { return {0, kBlockAviFailed, status}; }
DecodedBlock FrameFailed(int status) { return {0, kBlockFrameFailed, status}; }

}  // namespace

DecodedBlock AviFrameWindow::Open(TLead& target, const std::filesystem::path& file, int first,
                                  int count) {
  if (count <= 0) return {0, kBlockNoCount};
  ahead_.clear();
  last_.reset();
  if (!source_.Open(file)) return AviFailed(kAviUnreadable);
  if (const int status = avi_.Open(source_); status != kAviOk) return AviFailed(status);
  const int chosen = ChooseVideoStream(avi_.Streams());
  if (chosen < 0) return AviFailed(kAviNoFrame);
  stream_ = static_cast<std::size_t>(chosen);
  const AviStream& stream = avi_.Streams()[stream_];
  if (!DecodesFrameByFrame(stream)) return {0, kBlockWholeOnly};
  if (const int status = decompressor_.Open(stream); status != kFrameOk) {
    return FrameFailed(status);
  }
  const std::uint64_t end = std::uint64_t{avi_.Start(stream_)} + avi_.Length(stream_);
  first_ = avi_.Start(stream_) + static_cast<std::uint64_t>(std::max(first - 1, 0));
  if (first_ >= end) return AviFailed(kAviNoFrame);
  const auto frames = static_cast<int>(std::min<std::uint64_t>(count, end - first_));

  // ReadAviFrames decodes every chunk from the lead-in of the block's first
  // frame to its last one; a chunk that is empty or does not decode shows
  // the last that did, or black when none did.
  std::uint64_t p = 0;
  if (const int read = decompressor_.LeadIn(avi_, stream_, first_, p); read != kAviOk) {
    return AviFailed(read);
  }
  shown_.assign(static_cast<std::size_t>(frames), std::nullopt);
  std::optional<std::uint64_t> shown;
  bool damaged = false;
  for (; p < first_ + frames; ++p) {
    if (const int read = avi_.ReadFrame(stream_, p, bytes_); read != kAviOk) return AviFailed(read);
    if (!bytes_.empty()) {
      const int status = decompressor_.Check(bytes_);
      if (status == kFrameOk) {
        shown = p;
      } else if (status == kFrameDamaged) {
        damaged = true;
      } else {
        return FrameFailed(status);
      }
    }
    if (p < first_) continue;
    if (!shown) {
      // Black at the header's size, which must be one a picture can have.
      if (const int status = decompressor_.Check({}); status != kFrameOk) {
        return FrameFailed(status);
      }
    }
    shown_[static_cast<std::size_t>(p - first_)] = shown;
  }
  if (damaged && !shown) return FrameFailed(kFrameDamaged);

  target.ClearBitmapList();
  for (int i = 0; i < frames; ++i) target.InsertBitmapListItem(-1, Raster());
  avi_.SetFrameDelays(target, first_);
  return {frames};
}

DecodedBlock AviFrameWindow::Decode(TLead& target, int item) {
  if (item < 0 || item >= target.BitmapListCount() ||
      static_cast<std::size_t>(item) >= shown_.size()) {
    return AviFailed(kAviNoFrame);
  }
  const std::optional<int> last = std::exchange(last_, item);
  // A jump, or frame generation reading every few frames, would not use
  // what is decoded ahead. The next frames start before this one is
  // decoded, so that they are ready by their turn.
  if (last && std::abs(item - *last) == 1) DecodeAhead(target, item, item - *last);
  return Give(target, item);
}

std::optional<int> AviFrameWindow::HeldItemOf(const TLead& target, std::uint64_t chunk) const {
  if (chunk < first_ || chunk - first_ >= shown_.size()) return std::nullopt;
  const auto item = static_cast<int>(chunk - first_);
  if (target.BitmapListItem(item).Empty()) return std::nullopt;
  return item;
}

DecodedBlock AviFrameWindow::Give(TLead& target, int item) {
  // Read through the const list: the changing one copies a shared picture.
  const TLead& held = target;
  if (!held.BitmapListItem(item).Empty()) return {1};
  const std::optional<std::uint64_t> from = shown_[static_cast<std::size_t>(item)];
  if (const std::optional<int> sharing = from ? HeldItemOf(held, *from) : std::nullopt) {
    // A frame repeating a picture the block holds shares it.
    target.SetBitmapListItem(item, held.SharedBitmapListItem(*sharing));
    return {1};
  }
  Raster picture;
  if (const auto decoding = from ? ahead_.find(*from) : ahead_.end(); decoding != ahead_.end()) {
    PooledPicture decoded = decoding->second.get();
    ahead_.erase(decoding);
    if (decoded.status != kFrameOk) return FrameFailed(decoded.status);
    picture = std::move(decoded.picture);
  } else {
    bytes_.clear();
    if (from) {
      if (const int read = avi_.ReadFrame(stream_, *from, bytes_); read != kAviOk) {
        return AviFailed(read);
      }
    }
    if (const int status = decompressor_.Picture(bytes_, picture); status != kFrameOk) {
      return FrameFailed(status);
    }
  }
  target.SetBitmapListItem(item, std::make_shared<Raster>(std::move(picture)));
  return {1};
}

void AviFrameWindow::DecodeAhead(const TLead& target, int item, int step) {
  const int workers = PicturePool::Workers();
  if (workers <= 1) return;
  std::vector<std::uint64_t> chunks;
  for (int k = 1; k <= workers; ++k) {
    const int next = item + k * step;
    if (next < 0 || next >= target.BitmapListCount() ||
        static_cast<std::size_t>(next) >= shown_.size()) {
      break;
    }
    // Black, and a picture the block holds, cost nothing to give.
    const std::optional<std::uint64_t> from = shown_[static_cast<std::size_t>(next)];
    if (!target.BitmapListItem(next).Empty() || !from || HeldItemOf(target, *from)) continue;
    if (std::find(chunks.begin(), chunks.end(), *from) == chunks.end()) chunks.push_back(*from);
  }
  // What the item itself shows is about to be taken.
  const std::optional<std::uint64_t> taken = shown_[static_cast<std::size_t>(item)];
  std::erase_if(ahead_, [&chunks, taken](const auto& decoding) {
    return decoding.first != taken &&
           std::find(chunks.begin(), chunks.end(), decoding.first) == chunks.end();
  });
  for (const std::uint64_t chunk : chunks) {
    if (ahead_.contains(chunk)) continue;
    // A chunk that does not read is for Give to report when its frame is
    // asked for.
    std::vector<std::uint8_t> bytes;
    if (avi_.ReadFrame(stream_, chunk, bytes) != kAviOk) break;
    ahead_.emplace(chunk, PicturePool::Shared().Decode(decompressor_.PictureJob(std::move(bytes))));
  }
}

}  // namespace dw
