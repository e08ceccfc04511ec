#include "input/CourseFrames.h"

#include <utility>

namespace dw {

BlockStream* CourseFrames::StreamOf(const TFrameData& source) {
  if (&source == streamed_) return stream_.get();
  // One stream at a time: its decoder holds frames of the file's size.
  stream_.reset();
  streamed_ = &source;
  // As the store decides which sources it reads as a stream.
  if (source.frameCount > 1 && !source.isPng) stream_ = decoder_->OpenEngineStream(source.fileName);
  return stream_.get();
}

const Raster& CourseFrames::PictureOf(const Read& read) const {
  return read.frame.HasBitmap() ? read.frame.Bitmap() : none_;
}

const Raster& CourseFrames::Frame(int number) {
  if (number < 1 || number > store_->TotalFrames()) return none_;
  if (read_[0].number == number) return PictureOf(read_[0]);
  std::swap(read_[0], read_[1]);
  if (read_[0].number == number) return PictureOf(read_[0]);
  const TFrameData* source = store_->SourceOf(number);
  BlockStream* stream = source != nullptr ? StreamOf(*source) : nullptr;
  Read& read = read_[0];
  read.frame.ClearBitmapList();
  if (stream == nullptr) {
    read.number = 0;
    return windows_.Frame(number);
  }
  read.number = number;
  stream->ReadFrame(read.frame, number - source->firstIndex, {});
  // The frame before is kept only while both fit the budget.
  if (PictureOf(read).DataSize() + PictureOf(read_[1]).DataSize() > kHeldBytes) {
    read_[1].number = 0;
    read_[1].frame.ClearBitmapList();
  }
  return PictureOf(read);
}

}  // namespace dw
