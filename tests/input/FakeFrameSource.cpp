/*
 * Test double for the decoders that computes tiny pictures from a file number and a frame number
 * instead of reading files. A test registers a path with Add; the decoding calls look it up, fill
 * the control's bitmap list with numbered pictures and log their arguments in the public vectors
 * for the test to compare. FrameOf and FileOf turn a picture back into its numbers. An open window
 * keeps a pointer to its source and reads the file's description at each decode, so the source
 * must outlive it and changes made through Of take effect at once.
 */
#include "tests/input/FakeFrameSource.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "input/decode/AviStatus.h"

namespace dw::test {

namespace {

class FakeWindow : public FrameWindow {
 public:
  FakeWindow(FakeFrameSource& source, std::filesystem::path file, int number, int first0)
      : source_(&source), file_(std::move(file)), number_(number), first0_(first0) {}

  bool Decode(TLead& control, int item) override {
    if (!source_->Of(file_).frameByFrame) return false;
    // A slot that already holds a picture succeeds without being logged, so frameDecodes lists
    // just the frames produced here.
    if (!control.BitmapListItem(item).Empty()) return true;
    control.BitmapListItem(item) = NumberedFrame(number_, first0_ + item);
    source_->frameDecodes.push_back(first0_ + item);
    return true;
  }

 private:
  FakeFrameSource* source_;
  std::filesystem::path file_;
  int number_;
  int first0_;
};

}  // namespace

Raster NumberedFrame(int number, int frame) {
  Raster picture(2, 1, 24);
  // Frame 300 gives red 44 and green 1, which FrameOf reads back as 44 + 1 * 256; frames above
  // 65535 would wrap.
  const Rgb colour{static_cast<std::uint8_t>(frame & 0xFF), static_cast<std::uint8_t>(frame >> 8),
                   static_cast<std::uint8_t>(number)};
  picture.Fill(colour);
  return picture;
}

int FrameOf(const Raster& picture) {
  if (picture.Width() != 2 || picture.Height() != 1) return -1;
  const Rgb c = picture.At(0, 0);
  return c.r + c.g * 256;
}

int FileOf(const Raster& picture) {
  if (picture.Width() != 2 || picture.Height() != 1) return -1;
  return picture.At(0, 0).b;
}

void FakeFrameSource::Add(const std::filesystem::path& file, File description) {
  const int number = static_cast<int>(known_.size()) + 1;
  known_[file] = Known{description, number};
}

DecodedBlock FakeFrameSource::DecodeBlock(TLead& target, const std::filesystem::path& file,
                                          int first, int count) {
  // Logged before the checks, so refused calls count too.
  decodes.push_back({file, first, count});
  const auto found = known_.find(file);
  if (found == known_.end()) return {0, kBlockMissing};
  if (count <= 0) return {0, kBlockNoCount};
  if (!found->second.description.decodes) return {0, kBlockFfmpegKind};
  const File& f = found->second.description;
  if (f.outOfMemory) throw std::bad_alloc();
  target.ClearBitmapList();
  const int first0 = std::max(first - 1, 0);
  // With 250 frames, first 249 and count 7 give first0 248 and end 250, so two frames are read.
  const int end = std::min(first0 + count, f.frames);
  for (int k = first0; k < end; ++k) {
    target.InsertBitmapListItem(-1, NumberedFrame(found->second.number, k));
  }
  // A start past the last frame makes the difference negative; it becomes 0 and is reported as no
  // frame, with the list already cleared.
  const int read = std::max(end - first0, 0);
  if (read == 0) return {0, kBlockAviFailed, kAviNoFrame};
  if (f.delay > 0) target.BitmapDelay = f.delay;
  return {read};
}

std::unique_ptr<FrameWindow> FakeFrameSource::OpenFrameWindow(TLead& target,
                                                              const std::filesystem::path& file,
                                                              int first, int count) {
  const auto found = known_.find(file);
  if (found == known_.end() || !found->second.description.frameByFrame) return nullptr;
  const File& f = found->second.description;
  const int first0 = std::max(first - 1, 0);
  const int frames = std::min(first0 + count, f.frames) - first0;
  if (!f.decodes || frames <= 0) return nullptr;
  // Logged after the checks, unlike decodes, so refused windows leave no entry.
  windows.push_back({file, first, count});
  target.ClearBitmapList();
  // Empty placeholders give each frame its slot, which the window's Decode fills later.
  for (int k = 0; k < frames; ++k) target.InsertBitmapListItem(-1, Raster());
  if (f.delay > 0) target.BitmapDelay = f.delay;
  return std::make_unique<FakeWindow>(*this, file, found->second.number, first0);
}

int FakeFrameSource::FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                                int pages) {
  engineLoads.push_back({file, firstPage, pages});
  const auto found = known_.find(file);
  if (found == known_.end()) return 2;
  const File& f = found->second.description;
  if (f.ffmpegThrows) throw std::runtime_error("FFmpeg's loader failed");
  // Returning before the list is cleared leaves the control's pictures as they were.
  if (f.ffmpegStatus != 0) return f.ffmpegStatus;
  target.ClearBitmapList();
  const int first0 = std::max(firstPage - 1, 0);
  for (int k = first0; k < std::min(first0 + pages, f.frames); ++k) {
    Raster page = NumberedFrame(found->second.number, k);
    if (f.enginePagesIndexed) {
      Raster indexed(2, 1, 8);
      // Both pixels use this one entry, so the indexed page shows the same colour as the 24-bit
      // one.
      indexed.Palette()[200] = page.At(0, 0);
      indexed.SetIndex(0, 0, 200);
      indexed.SetIndex(1, 0, 200);
      page = indexed;
    }
    target.InsertBitmapListItem(-1, page);
  }
  return 0;
}

int FakeFrameSource::CountInputFrames(const std::filesystem::path& file) {
  counts.push_back(file);
  const auto found = known_.find(file);
  if (found == known_.end()) return 0;
  const File& f = found->second.description;
  // A counted of 0 is returned as it is; a negative one falls back to the real number.
  return f.counted >= 0 ? f.counted : f.frames;
}

}  // namespace dw::test
