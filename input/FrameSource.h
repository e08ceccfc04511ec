#pragma once

#include <filesystem>
#include <memory>

#include "core/engine/TLead.h"
#include "input/BlockStream.h"
#include "input/FrameWindow.h"
#include "input/decode/DecodedBlock.h"

namespace dw {

// The decoding the input store relies on. The program hands in the real
// decoders; tests hand in pictures they make themselves.
class FrameSource {
 public:
  virtual ~FrameSource() = default;

  // Decodes `count` frames from 1-based frame `first` into `target`: 1 frame
  // for a still picture, else the number of video frames read; none, with
  // the BlockStatus that says why, when the file is not decoded here.
  virtual DecodedBlock DecodeBlock(TLead& target, const std::filesystem::path& file, int first,
                                   int count) = 0;
  // The same block, to be decoded frame by frame as its frames are made
  // current, when every frame of the file decodes on its own and DecodeBlock
  // would decode the block whole: `target` then holds an empty picture for
  // each frame DecodeBlock would give, and the delay it would set. Null, with
  // the target as it was, when the block is for DecodeBlock to decode, as
  // every block is unless a source says otherwise.
  virtual std::unique_ptr<FrameWindow> OpenFrameWindow(TLead& /*target*/,
                                                       const std::filesystem::path& /*file*/,
                                                       int /*first*/, int /*count*/) {
    return nullptr;
  }
  // FFmpeg's loader kept open between the blocks of a video it reads,
  // so that the block after a window can be read ahead without seeking.
  // Null where FFmpeg's loader's blocks are only loaded one by one.
  virtual std::unique_ptr<BlockStream> OpenEngineStream(const std::filesystem::path& /*file*/) {
    return nullptr;
  }
  // The same for a generation's course, which holds a frame or two of its
  // own, so that its decoder may keep more frames in flight.
  virtual std::unique_ptr<BlockStream> OpenCourseStream(const std::filesystem::path& file) {
    return OpenEngineStream(file);
  }
  // FFmpeg's loader: `pages` pages from 1-based page `firstPage`.
  // Returns 0 or a load status.
  virtual int FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                         int pages) = 0;
  // Frames of the file; 0 when they cannot be counted.
  virtual int CountInputFrames(const std::filesystem::path& file) = 0;
  // Closes what is kept open between blocks of the file (its decoder among
  // them): the store holds the file no more.
  virtual void CloseFile(const std::filesystem::path& /*file*/) {}
};

}  // namespace dw
