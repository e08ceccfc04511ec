/*
 * Chooses how a file's frames are read by its input kind: an AVI may get a window that decodes
 * frames singly, a file of the FFmpeg kind gets a stream that can go on from block to block, and a
 * null return leaves the caller to load blocks one by one. Two small adapters fit the decoders to
 * the window and stream interfaces, and the remaining calls are passed straight on.
 */
#include "input/DefaultFrameSource.h"

#include <utility>

#include "input/decode/AviFrameWindow.h"
#include "input/decode/CountInputFrames.h"
#include "input/decode/DecodeBlock.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/InputKind.h"
#include "input/decode/ReadAviFrames.h"

namespace dw {

namespace {

class AviWindow : public FrameWindow {
 public:
  bool Decode(TLead& control, int item) override { return frames.Decode(control, item).frames > 0; }
  void ShownBefore(int item) override { frames.ShownBefore(item); }

  AviFrameWindow frames;
};

class FfmpegBlocks : public BlockStream {
 public:
  FfmpegBlocks(const std::filesystem::path& file, DecoderLimits decoderLimits)
      : stream_(file, kFfmpegAllCores, decoderLimits) {}
  int Read(TLead& target, int first, int count, std::stop_token stop) override {
    return stream_.Read(target, first, count, std::move(stop));
  }
  int ReadFrame(TLead& target, int number, std::stop_token stop) override {
    return stream_.ReadFrame(target, number, std::move(stop));
  }
  void Close() override { stream_.Close(); }

 private:
  FfmpegStream stream_;
};

}  // namespace

DecodedBlock DefaultFrameSource::DecodeBlock(TLead& target, const std::filesystem::path& file,
                                             int first, int count) {
  // The dw:: matters here and in the calls of the same kind below: without it the name would find
  // this member, which would call itself without end.
  return dw::DecodeBlock(target, file, first, count);
}

std::unique_ptr<FrameWindow> DefaultFrameSource::OpenFrameWindow(TLead& target,
                                                                 const std::filesystem::path& file,
                                                                 int first, int count) {
  if (InputKindOf(file) != InputKind::kAvi) return nullptr;
  auto window = std::make_unique<AviWindow>();
  // With no frames the window is dropped and the caller gets null, as for a file of another kind.
  if (window->frames.Open(target, file, first, count).frames == 0) return nullptr;
  return window;
}

std::unique_ptr<BlockStream> DefaultFrameSource::OpenEngineStream(
    const std::filesystem::path& file) {
  if (InputKindOf(file) != InputKind::kFfmpeg) return nullptr;
  // Differs from the course's stream only in the decoder limits passed on.
  return std::make_unique<FfmpegBlocks>(file, kDecoderBesideWindow);
}

std::unique_ptr<BlockStream> DefaultFrameSource::OpenCourseStream(
    const std::filesystem::path& file) {
  if (InputKindOf(file) != InputKind::kFfmpeg) return nullptr;
  return std::make_unique<FfmpegBlocks>(file, kDecoderAlone);
}

int DefaultFrameSource::FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                                   int pages) {
  return dw::FfmpegLoad(target, file, firstPage, pages);
}

int DefaultFrameSource::CountInputFrames(const std::filesystem::path& file) {
  return dw::CountInputFrames(file);
}

// Windows and streams belong to whoever opened them, so only the kept AVI reader is closed here.
void DefaultFrameSource::CloseFile(const std::filesystem::path& file) { CloseKeptAviReader(file); }

}  // namespace dw
