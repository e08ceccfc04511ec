#include "input/Framectl.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "input/decode/InputKind.h"
#include "input/decode/LimitRefusal.h"

namespace dw {

namespace {

// The page as a fresh 24-bit picture, whatever depth the loader gave it.
Raster To24Bits(const Raster& page) {
  if (!page.Indexed()) return page;
  Raster copy(page.Width(), page.Height(), 24);
  if (copy.Empty()) return copy;
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0; x < page.Width(); ++x) copy.Set(x, y, page.At(x, y));
  }
  return copy;
}

}  // namespace

TFrameData::TFrameData(FrameSource& decoder, std::filesystem::path file)
    : fileName(std::move(file)), decoder_(&decoder) {
  const InputKind kind = InputKindOf(fileName);
  isPng = kind == InputKind::kPng;
  frameCount =
      kind == InputKind::kJpg || kind == InputKind::kBmp ? 1 : decoder.CountInputFrames(fileName);
}

bool TFrameData::SeekFrame(int index, bool force) {
  const int local = index - firstIndex;
  if (!force && local - windowBase >= 0 && local - windowBase < kWindow) {
    Show(local - windowBase);
    return true;
  }
  if (local < 0 || local >= frameCount) return false;
  windowBase = local / kWindow * kWindow;
  // The frames of the last window must not stand in for this one when it
  // fails to decode.
  ReleaseFrames();
  frameByFrame_ = decoder_->OpenFrameWindow(control, fileName, windowBase + 1, kWindow);
  if (!frameByFrame_) DecodeWindow();
  Show(local - windowBase);
  return true;
}

void TFrameData::ReleaseFrames() {
  frameByFrame_.reset();
  control.ClearBitmapList();
}

void TFrameData::DecodeWindow() {
  const DecodedBlock own = decoder_->DecodeBlock(control, fileName, windowBase + 1, kWindow);
  if (own.frames == 0 && !RefusedForLimit(own)) EngineFallback(windowBase + 1);
}

void TFrameData::Show(int item) {
  control.SetBitmapListIndex(item);
  if (!frameByFrame_ || !control.HasBitmap() ||
      frameByFrame_->Decode(control, control.BitmapListIndex())) {
    return;
  }
  // Every frame was found to decode when the window opened, so the file has
  // changed since: the window is decoded whole instead.
  ReleaseFrames();
  DecodeWindow();
  control.SetBitmapListIndex(item);
}

bool TFrameData::HoldsFrame(int index) const {
  const int wanted = index - firstIndex - windowBase;
  return wanted >= 0 && wanted < control.BitmapListCount() && control.BitmapListIndex() == wanted;
}

void TFrameData::EngineFallback(int first) {
  if (!isPng) {
    decoder_->EngineLoad(control, fileName, first, kWindow);
    return;
  }
  // PNG pages come through a work control so the source ends with plain
  // 24-bit pictures.
  TLead pages;
  decoder_->EngineLoad(pages, fileName, first, kWindow);
  control.ClearBitmapList();
  for (int i = 0; i < pages.BitmapListCount(); ++i) {
    control.InsertBitmapListItem(-1, To24Bits(pages.BitmapListItem(i)));
  }
}

int TFrameControl::InsertBefore(const std::filesystem::path& file, int zoom) {
  TFrameData source(*decoder_, file);
  if (source.frameCount <= 0) return kInputNoPicture;
  if (Empty()) {
    source.firstIndex = 0;
    Link(sources_.end(), std::move(source), zoom);
  } else {
    source.firstIndex = current_->firstIndex;
    Link(current_, std::move(source), zoom);
  }
  return kInputOk;
}

int TFrameControl::InsertAfter(const std::filesystem::path& file, int zoom) {
  TFrameData source(*decoder_, file);
  if (source.frameCount <= 0) return kInputNoPicture;
  if (totalFrames_ == 0) {
    source.firstIndex = 0;
    Link(sources_.end(), std::move(source), zoom);
  } else {
    const Position after = std::next(current_);
    source.firstIndex =
        after != sources_.end() ? after->firstIndex : current_->firstIndex + current_->frameCount;
    Link(after, std::move(source), zoom);
  }
  return kInputOk;
}

void TFrameControl::Link(Position at, TFrameData source, int zoom) {
  if (!Empty()) current_->ReleaseFrames();
  current_ = sources_.insert(at, std::move(source));
  current_->zoom = zoom;
  totalFrames_ += current_->frameCount;
  currentIndex_ = current_->firstIndex;
  current_->SeekFrame(current_->firstIndex, true);
  Shift(std::next(current_), current_->frameCount);
}

void TFrameControl::Shift(Position from, int frames) {
  for (Position s = from; s != sources_.end(); ++s) s->firstIndex += frames;
}

void TFrameControl::RemoveCurrent() {
  if (totalFrames_ == 0) return;
  const int frames = current_->frameCount;
  const Position after = sources_.erase(current_);
  current_ = after == sources_.end() && !Empty() ? std::prev(after) : after;
  Shift(after, -frames);
  if (!Empty()) current_->SeekFrame(current_->firstIndex, true);
  totalFrames_ -= frames;
}

void TFrameControl::Clear() {
  sources_.clear();
  current_ = sources_.end();
  totalFrames_ = 0;
  currentIndex_ = 0;
}

TLead* TFrameControl::Select(int index) {
  if (index < totalFrames_) {
    const auto holder = std::find_if(sources_.begin(), sources_.end(), [index](const auto& s) {
      return s.firstIndex <= index && index < s.firstIndex + s.frameCount;
    });
    if (holder != sources_.end()) {
      currentIndex_ = index;
      if (holder != current_) {
        current_->ReleaseFrames();
        current_ = holder;
        current_->SeekFrame(index, true);
      } else {
        current_->SeekFrame(index, false);
      }
    }
  }
  return CurrentControl();
}

const TFrameData* TFrameControl::SourceOf(int number) const {
  if (Empty()) return nullptr;
  auto source = sources_.begin();
  const auto tail = std::prev(sources_.end());
  while (source != tail && source->frameCount < number) {
    number -= source->frameCount;
    ++source;
  }
  return &*source;
}

}  // namespace dw
