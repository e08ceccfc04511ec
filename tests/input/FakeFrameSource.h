#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/Raster.h"
#include "input/FrameSource.h"

namespace dw::test {

// Numbered pictures instead of files: frame k of a file is a 2 x 1 picture
// whose colour spells k and the file's own number, so a test can tell
// exactly which frame of which file a control holds.
class FakeFrameSource : public FrameSource {
 public:
  struct File {
    int frames = 1;
    // False: DecodeBlock gives no frames and FFmpeg's loader has to load it.
    bool decodes = true;
    // What CountInputFrames says; -1 means the real number of frames.
    int counted = -1;
    int ffmpegStatus = 0;
    bool ffmpegThrows = false;
    // FFmpeg's loader gives 8-bit pages instead of 24-bit ones.
    bool enginePagesIndexed = false;
    int delay = 0;
    // Windows open frame by frame (OpenFrameWindow); set false later, the
    // open window's frames no longer decode.
    bool frameByFrame = false;
    // Every decode of a window runs out of memory (throws std::bad_alloc).
    bool outOfMemory = false;
  };
  struct Call {
    std::filesystem::path file;
    int first = 0;
    int count = 0;
  };

  void Add(const std::filesystem::path& file, File description);
  File& Of(const std::filesystem::path& file) { return known_.at(file).description; }

  DecodedBlock DecodeBlock(TLead& target, const std::filesystem::path& file, int first,
                           int count) override;
  std::unique_ptr<FrameWindow> OpenFrameWindow(TLead& target, const std::filesystem::path& file,
                                               int first, int count) override;
  int FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                 int pages) override;
  int CountInputFrames(const std::filesystem::path& file) override;

  std::vector<Call> decodes;
  // The windows opened frame by frame, and the 0-based frames they decoded.
  std::vector<Call> windows;
  std::vector<int> frameDecodes;
  std::vector<Call> engineLoads;
  std::vector<std::filesystem::path> counts;

 private:
  struct Known {
    File description;
    int number = 0;
  };
  std::map<std::filesystem::path, Known> known_;
};

// The picture the fake gives for 0-based frame `frame` of file `number`.
Raster NumberedFrame(int number, int frame);
// The 0-based frame a numbered picture shows; -1 for any other picture.
int FrameOf(const Raster& picture);
// The file number a numbered picture belongs to; -1 for any other picture.
int FileOf(const Raster& picture);

}  // namespace dw::test
