#include "input/CourseFrames.h"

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

const Raster& CourseFrames::Frame(int number) {
  if (number < 1 || number > store_->TotalFrames()) return none_;
  if (number == readNumber_) return read_.HasBitmap() ? read_.Bitmap() : none_;
  const TFrameData* source = store_->SourceOf(number);
  BlockStream* stream = source != nullptr ? StreamOf(*source) : nullptr;
  if (stream == nullptr) {
    readNumber_ = 0;
    read_.ClearBitmapList();
    return windows_.Frame(number);
  }
  readNumber_ = number;
  stream->ReadFrame(read_, number - source->firstIndex, {});
  return read_.HasBitmap() ? read_.Bitmap() : none_;
}

}  // namespace dw
