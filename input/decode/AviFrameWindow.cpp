#include "input/decode/AviFrameWindow.h"

#include <algorithm>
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
  if (const std::optional<int> delay = avi_.FrameDelay()) target.BitmapDelay = *delay;
  return {frames};
}

DecodedBlock AviFrameWindow::Decode(TLead& target, int item) {
  if (item < 0 || item >= target.BitmapListCount() ||
      static_cast<std::size_t>(item) >= shown_.size()) {
    return AviFailed(kAviNoFrame);
  }
  // Read through the const list: the changing one copies a shared picture.
  const TLead& held = target;
  if (!held.BitmapListItem(item).Empty()) return {1};
  const std::optional<std::uint64_t> from = shown_[static_cast<std::size_t>(item)];
  if (from && *from >= first_ && !held.BitmapListItem(static_cast<int>(*from - first_)).Empty()) {
    // A frame repeating a picture the block holds shares it.
    target.SetBitmapListItem(item, held.SharedBitmapListItem(static_cast<int>(*from - first_)));
    return {1};
  }
  bytes_.clear();
  if (from) {
    if (const int read = avi_.ReadFrame(stream_, *from, bytes_); read != kAviOk) {
      return AviFailed(read);
    }
  }
  Raster picture;
  if (const int status = decompressor_.Picture(bytes_, picture); status != kFrameOk) {
    return FrameFailed(status);
  }
  target.SetBitmapListItem(item, std::make_shared<Raster>(std::move(picture)));
  return {1};
}

}  // namespace dw
