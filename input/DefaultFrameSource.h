#pragma once

#include "input/FrameSource.h"

namespace dw {

// The program's own decoders and FFmpeg's loader.
class DefaultFrameSource : public FrameSource {
 public:
  DecodedBlock DecodeBlock(TLead& target, const std::filesystem::path& file, int first,
                           int count) override;
  // A window of an AVI whose video decodes frame by frame.
  std::unique_ptr<FrameWindow> OpenFrameWindow(TLead& target, const std::filesystem::path& file,
                                               int first, int count) override;
  // A stream of a file only FFmpeg's loader reads.
  std::unique_ptr<BlockStream> OpenEngineStream(const std::filesystem::path& file) override;
  std::unique_ptr<BlockStream> OpenCourseStream(const std::filesystem::path& file) override;
  int FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                 int pages) override;
  int CountInputFrames(const std::filesystem::path& file) override;
  void CloseFile(const std::filesystem::path& file) override;
};

}  // namespace dw
