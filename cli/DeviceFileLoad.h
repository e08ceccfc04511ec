#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "core/Cfilectl.h"
#include "core/FileByteSource.h"
#include "core/engine/Raster.h"
#include "preview/AnimationFile.h"

namespace dw::cli {

// The frames of a device file, read one at a time as they are used, so that
// an animation of 65535 frames takes the memory of one.
class DeviceFileFrames {
 public:
  // Checks the file as the program's load does (a missing file or an
  // animation without frames gives kDeviceFileMissing) and stands before its
  // first frame.
  DeviceFileStatus Open(const std::filesystem::path& file);
  // Stands before the first frame again.
  DeviceFileStatus Rewind();

  int Kind() const { return kind_; }
  // The frames the file holds: 1, or what an animation's header counts.
  int Count() const { return count_; }

  // Reads the next frame and its colour code.
  DeviceFileStatus Next(Raster& frame, std::uint8_t& code);
  // Reads the first `most` frames once and stands before the first again,
  // so that a damaged record is found before anything is written.
  DeviceFileStatus Check(int most);
  // The widest and the tallest of the frames the last Check read.
  int LargestWidth() const { return largestWidth_; }
  int LargestHeight() const { return largestHeight_; }

  // Why the last call that failed did so, in plain words.
  std::string_view Cause() const { return cause_; }

 private:
  DeviceFileStatus Failed(DeviceFileStatus status);

  int kind_ = CustumFileControl::kNoDeviceFile;
  int count_ = 0;
  int largestWidth_ = 0;
  int largestHeight_ = 0;
  std::string_view cause_;
  CustumFileControl control_;
  std::unique_ptr<FileByteSource> source_;
  TLead list_;
  TLead scratch_;
};

// The first `count` frames of a device file as a writer takes them, each
// shown by `show` (frame, colour code), whose picture stays valid until its
// next call.
class ShownDeviceFrames : public FrameSequence {
 public:
  using Show = std::function<const Raster&(const Raster& frame, std::uint8_t code)>;
  ShownDeviceFrames(DeviceFileFrames& file, int count, Show show)
      : file_(file), count_(count), show_(std::move(show)) {}

  int Count() const override { return count_; }
  const Raster* Make(int i) override;

 private:
  DeviceFileFrames& file_;
  int count_;
  Show show_;
  int next_ = 0;
  bool failed_ = false;
  Raster read_;
};

}  // namespace dw::cli
