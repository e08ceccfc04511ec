#include "input/Framectl.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "core/PictureMemory.h"
#include "input/FileStamp.h"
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

TFrameData::TFrameData(FrameSource& decoder, std::filesystem::path file, std::int64_t windowBytes,
                       const TestedFrame* tested)
    : fileName(std::move(file)), decoder_(&decoder), windowBytes_(windowBytes) {
  if (tested) tested_ = *tested;
  const InputKindInfo& kind = InputKindInfoOf(fileName);
  isPng = kind.kind == InputKind::kPng;
  frameCount = kind.frames == InputFrameCount::kOne ? 1 : decoder.CountInputFrames(fileName);
  if (frameCount > 1 && !isPng) stream_ = decoder.OpenEngineStream(fileName);
}

int TFrameData::WindowFrames() const {
  if (frameBytes_ == 0) return kWindow;
  const std::int64_t budget = stream_ ? windowBytes_ / 2 : windowBytes_;
  return static_cast<int>(std::clamp<std::int64_t>(budget / frameBytes_, 1, kWindow));
}

bool TFrameData::SeekFrame(int index, bool force) {
  const int local = index - firstIndex;
  const bool inWindow = local - windowBase >= 0 && local - windowBase < windowFrames_;
  if (!inWindow && (local < 0 || local >= frameCount)) return false;
  const bool stepped = shown_ && local == *shown_ + 1;
  outOfMemory_ = false;
  try {
    if (!force && inWindow) {
      Show(local - windowBase);
    } else if (!force && ahead_ && local >= ahead_->First() - 1 &&
               local < ahead_->First() - 1 + ahead_->Count()) {
      TakeAhead(local);
    } else {
      DecodeWindowOf(local);
    }
    if (stepped) ReadNextAhead();
    replaced_.clear();
    shown_ = local;
  } catch (const std::bad_alloc&) {
    // The window stays without pictures, as one that does not decode.
    ReleaseFrames();
    outOfMemory_ = true;
  }
  return true;
}

void TFrameData::StopReadingAhead() {
  if (!ahead_) return;
  ahead_.reset();
  // A stopped read leaves the stream anywhere.
  stream_->Close();
}

void TFrameData::ReadNextAhead() {
  const int next = windowBase + windowFrames_;
  if (!stream_ || ahead_ || frameByFrame_ || next >= frameCount ||
      control.BitmapListCount() < windowFrames_) {
    return;
  }
  ahead_ = std::make_unique<ReadAhead>(*stream_, next + 1, windowFrames_, std::move(replaced_));
  replaced_.clear();
}

void TFrameData::TakeAhead(int local) {
  const std::unique_ptr<ReadAhead> ahead = std::move(ahead_);
  // The window goes before the next is read, so that the two never exceed
  // the budget.
  for (int i = 0; i < control.BitmapListCount(); ++i) {
    replaced_.push_back(control.SharedBitmapListItem(i));
  }
  control.ClearBitmapList();
  ahead->Take(control);
  windowBase = ahead->First() - 1;
  windowFrames_ = ahead->Count();
  if (!control.HasBitmap()) {
    // The stream failed where a window decoded on its own may not.
    DecodeWindowOf(local);
    return;
  }
  Show(local - windowBase);
}

void TFrameData::DecodeWindowOf(int local, std::shared_ptr<const Raster> decoded) {
  // Stepping across the edge of two windows decodes ahead in the next.
  std::optional<int> shown;
  if (control.BitmapListCount() > 0) shown = windowBase + control.BitmapListIndex();
  // The frames of the last window must not stand in for this one when it
  // fails to decode.
  DropWindow();
  const std::optional<TestedFrame> tested = TakeTested(local);
  if (tested) {
    frameBytes_ = std::max(frameBytes_, static_cast<std::int64_t>(tested->picture->DataSize()));
  }
  // A single frame is a window of its own: a wider one would only be cut
  // down to the budget and decoded again.
  int frames = frameCount == 1 ? 1 : WindowFrames();
  windowBase = local / frames * frames;
  windowFrames_ = frames;
  if (tested && frameCount == 1) {
    HoldTested(*tested);
    Show(0);
    return;
  }
  frameByFrame_ = decoder_->OpenFrameWindow(control, fileName, windowBase + 1, frames);
  if (!decoded && tested) decoded = tested->picture;
  if (frameByFrame_ && shown) frameByFrame_->ShownBefore(*shown - windowBase);
  if (frameByFrame_ && decoded && local - windowBase < control.BitmapListCount()) {
    control.SetBitmapListItem(local - windowBase, std::move(decoded));
  }
  if (!frameByFrame_ && frameBytes_ == 0 && frames > 1 && frameCount > 1) {
    // How many frames the budget takes is known once a picture is: the
    // frame comes first, alone, then its window whole, so that the
    // window's frames keep the delays a read of them together gives.
    windowBase = local;
    windowFrames_ = 1;
    ReadBlock(local + 1, 1);
    KeepToBudget(0);
    frames = WindowFrames();
    if (frameBytes_ == 0 || frames == 1) return;
    DropWindow();
    windowBase = local / frames * frames;
    windowFrames_ = frames;
  }
  if (!frameByFrame_) ReadBlock(windowBase + 1, frames);
  Show(local - windowBase);
}

std::optional<TestedFrame> TFrameData::TakeTested(int local) {
  std::optional<TestedFrame> tested = std::exchange(tested_, std::nullopt);
  // A file changed since the test could give other pictures or another size.
  if (!tested || !tested->picture || local != 0 || StampOf(fileName) != tested->stamp) {
    return std::nullopt;
  }
  return tested;
}

void TFrameData::HoldTested(const TestedFrame& tested) {
  if (!isPng) {
    control.InsertBitmapListItem(-1, tested.picture);
    control.BitmapDelay = tested.delay;
    control.BitmapDelays = tested.delays;
    return;
  }
  // As FfmpegFallback leaves a PNG: a 24-bit picture without delays.
  if (tested.picture->Indexed()) {
    control.InsertBitmapListItem(-1, To24Bits(*tested.picture));
  } else {
    control.InsertBitmapListItem(-1, tested.picture);
  }
}

void TFrameData::ReleaseFrames() {
  DropWindow();
  if (stream_) stream_->Close();
  shown_.reset();
}

void TFrameData::DropWindow() {
  StopReadingAhead();
  replaced_.clear();
  frameByFrame_.reset();
  control.ClearBitmapList();
}

void TFrameData::ReadBlock(int first, int count) {
  if (stream_) {
    stream_->Read(control, first, count, {});
  } else {
    DecodeInto(control, first, count);
  }
}

void TFrameData::DecodeInto(TLead& target, int first, int count) {
  const DecodedBlock own = decoder_->DecodeBlock(target, fileName, first, count);
  if (own.frames == 0 && !RefusedForLimit(own)) FfmpegFallback(target, first, count);
}

void TFrameData::Show(int item) {
  control.SetBitmapListIndex(item);
  if (frameByFrame_ && control.HasBitmap() &&
      !frameByFrame_->Decode(control, control.BitmapListIndex())) {
    // Every frame was found to decode when the window opened, so the file
    // has changed since: the window is decoded whole instead.
    ReleaseFrames();
    DecodeInto(control, windowBase + 1, windowFrames_);
    control.SetBitmapListIndex(item);
  }
  KeepToBudget(item);
}

void TFrameData::KeepToBudget(int item) {
  for (int i = 0; i < control.BitmapListCount(); ++i) {
    const auto bytes =
        static_cast<std::int64_t>(std::as_const(control).BitmapListItem(i).DataSize());
    frameBytes_ = std::max(frameBytes_, bytes);
  }
  if (WindowFrames() >= windowFrames_) return;
  // The first picture of a window decoded frame by frame, or pictures larger
  // than the earlier ones: fewer frames a window from now on. A picture
  // decoded on its own goes into the new window as it is.
  std::shared_ptr<const Raster> shown;
  if (frameByFrame_ && item < control.BitmapListCount()) shown = control.SharedBitmapListItem(item);
  DecodeWindowOf(windowBase + item, std::move(shown));
}

bool TFrameData::HoldsFrame(int index) const {
  const int wanted = index - firstIndex - windowBase;
  return wanted >= 0 && wanted < control.BitmapListCount() && control.BitmapListIndex() == wanted;
}

void TFrameData::FfmpegFallback(TLead& target, int first, int count) {
  if (!isPng) {
    decoder_->FfmpegLoad(target, fileName, first, count);
    return;
  }
  // PNG pages come through a work control so the source ends with plain
  // 24-bit pictures.
  TLead pages;
  decoder_->FfmpegLoad(pages, fileName, first, count);
  target.ClearBitmapList();
  for (int i = 0; i < pages.BitmapListCount(); ++i) {
    target.InsertBitmapListItem(-1, To24Bits(pages.BitmapListItem(i)));
  }
}

int TFrameControl::InsertBefore(const std::filesystem::path& file, int zoom,
                                const TestedFrame* tested) {
  TFrameData source(*decoder_, file, windowBytes_, tested);
  if (source.frameCount <= 0) return kInputNoPicture;
  if (std::int64_t{totalFrames_} + source.frameCount > std::numeric_limits<int>::max()) {
    return kInputTooManyFrames;
  }
  if (Empty()) {
    source.firstIndex = 0;
    return Link(sources_.end(), std::move(source), zoom, true);
  }
  source.firstIndex = current_->firstIndex;
  return Link(current_, std::move(source), zoom, true);
}

int TFrameControl::InsertAfter(const std::filesystem::path& file, int zoom,
                               const TestedFrame* tested) {
  return Append(file, zoom, tested, true);
}

int TFrameControl::AppendCounted(const std::filesystem::path& file, const TestedFrame* tested) {
  return Append(file, 100, tested, false);
}

int TFrameControl::Append(const std::filesystem::path& file, int zoom, const TestedFrame* tested,
                          bool decode) {
  TFrameData source(*decoder_, file, windowBytes_, tested);
  if (source.frameCount <= 0) return kInputNoPicture;
  if (std::int64_t{totalFrames_} + source.frameCount > std::numeric_limits<int>::max()) {
    return kInputTooManyFrames;
  }
  if (totalFrames_ == 0) {
    source.firstIndex = 0;
    return Link(sources_.end(), std::move(source), zoom, decode);
  }
  const Position after = std::next(current_);
  source.firstIndex =
      after != sources_.end() ? after->firstIndex : current_->firstIndex + current_->frameCount;
  return Link(after, std::move(source), zoom, decode);
}

int TFrameControl::Link(Position at, TFrameData source, int zoom, bool decode) {
  const Position previous = current_;
  const int previousIndex = currentIndex_;
  if (!Empty()) current_->ReleaseFrames();
  current_ = sources_.insert(at, std::move(source));
  current_->zoom = zoom;
  totalFrames_ += current_->frameCount;
  currentIndex_ = current_->firstIndex;
  if (decode) current_->SeekFrame(current_->firstIndex, true);
  released_ = !decode;
  Shift(std::next(current_), current_->frameCount);
  if (!current_->OutOfMemory()) return kInputOk;
  Unlink(previous, previousIndex);
  return kInputOutOfMemory;
}

void TFrameControl::Unlink(Position previous, int index) {
  const int frames = current_->frameCount;
  Shift(std::next(current_), -frames);
  totalFrames_ -= frames;
  sources_.erase(current_);
  current_ = previous;
  currentIndex_ = index;
  if (!Empty()) current_->SeekFrame(index, true);
}

void TFrameControl::Shift(Position from, int frames) {
  for (Position s = from; s != sources_.end(); ++s) s->firstIndex += frames;
}

void TFrameControl::RemoveCurrent() {
  if (totalFrames_ == 0) return;
  const int frames = current_->frameCount;
  const std::filesystem::path file = current_->fileName;
  const Position after = sources_.erase(current_);
  // A source of the same file keeps using what is open for it.
  if (std::none_of(sources_.begin(), sources_.end(),
                   [&](const TFrameData& s) { return s.fileName == file; })) {
    decoder_->CloseFile(file);
  }
  current_ = after == sources_.end() && !Empty() ? std::prev(after) : after;
  Shift(after, -frames);
  if (!Empty()) current_->SeekFrame(current_->firstIndex, true);
  released_ = false;
  totalFrames_ -= frames;
  GiveBackPictureMemory();
}

void TFrameControl::StopReadingAhead() {
  if (!Empty()) current_->StopReadingAhead();
}

void TFrameControl::Clear() {
  for (const TFrameData& source : sources_) decoder_->CloseFile(source.fileName);
  sources_.clear();
  current_ = sources_.end();
  released_ = false;
  totalFrames_ = 0;
  currentIndex_ = 0;
  GiveBackPictureMemory();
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
        current_->SeekFrame(index, released_);
      }
      released_ = false;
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
