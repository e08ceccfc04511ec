#pragma once

#include <stop_token>
#include <utility>

#include "core/engine/TLead.h"

namespace dw {

// A file's frames read block after block: a block that starts where the last
// one ended goes on from there, so that reading on costs no seek.
class BlockStream {
 public:
  virtual ~BlockStream() = default;

  // Replaces the target's list with `count` frames from 1-based frame
  // `first`, as FrameSource::FfmpegLoad gives them, and returns 0 or its
  // status. Gives up without frames once `stop` is requested.
  virtual int Read(TLead& target, int first, int count, std::stop_token stop) = 0;
  // Frame `number` alone, as Read gives it, for a reader that skips frames:
  // a stream that can decodes on to it or seeks, whichever costs less.
  virtual int ReadFrame(TLead& target, int number, std::stop_token stop) {
    return Read(target, number, 1, std::move(stop));
  }
  // Frees what decodes the frames; the next block starts afresh.
  virtual void Close() = 0;
};

}  // namespace dw
