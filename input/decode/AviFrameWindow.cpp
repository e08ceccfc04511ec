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
  // frame to its last one, and stops at the first that fails.
  bool pictureBefore = false;
  for (std::uint64_t p = avi_.DecodeStart(stream_, first_, true); p < first_ + frames; ++p) {
    if (const int read = avi_.ReadFrame(stream_, p, bytes_); read != kAviOk) return AviFailed(read);
    // A dropped frame after a picture repeats it; before any it is black.
    if (bytes_.empty() && pictureBefore) continue;
    if (const int status = decompressor_.Check(bytes_); status != kFrameOk) {
      return FrameFailed(status);
    }
    pictureBefore = true;
  }

  target.ClearBitmapList();
  for (int i = 0; i < frames; ++i) target.InsertBitmapListItem(-1, Raster());
  if (const std::optional<int> delay = avi_.FrameDelay()) target.BitmapDelay = *delay;
  return {frames};
}

DecodedBlock AviFrameWindow::Decode(TLead& target, int item) {
  if (item < 0 || item >= target.BitmapListCount()) return AviFailed(kAviNoFrame);
  // Read through the const list: the changing one copies a shared picture.
  const TLead& held = target;
  if (!held.BitmapListItem(item).Empty()) return {1};
  const std::uint64_t position = first_ + static_cast<std::uint64_t>(item);
  const std::uint64_t from = avi_.DecodeStart(stream_, position, true);
  if (from >= first_ && from < position &&
      !held.BitmapListItem(static_cast<int>(from - first_)).Empty()) {
    // A dropped frame shares a picture the block holds.
    target.SetBitmapListItem(item, held.SharedBitmapListItem(static_cast<int>(from - first_)));
    return {1};
  }
  if (const int read = avi_.ReadFrame(stream_, from, bytes_); read != kAviOk) {
    return AviFailed(read);
  }
  Raster picture;
  if (const int status = decompressor_.Picture(bytes_, picture); status != kFrameOk) {
    return FrameFailed(status);
  }
  target.SetBitmapListItem(item, std::make_shared<Raster>(std::move(picture)));
  return {1};
}

}  // namespace dw
