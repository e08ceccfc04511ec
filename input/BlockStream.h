#pragma once

#include <stop_token>

#include "core/engine/TLead.h"

namespace dw {

// A file's frames read block after block: a block that starts where the last
// one ended goes on from there, so that reading on costs no seek.
class BlockStream {
 public:
  virtual ~BlockStream() = default;

  // Replaces the target's list with `count` frames from 1-based frame
  // `first`, as FrameSource::EngineLoad gives them, and returns 0 or its
  // status. Gives up without frames once `stop` is requested.
  virtual int Read(TLead& target, int first, int count, std::stop_token stop) = 0;
  // Frees what decodes the frames; the next block starts afresh.
  virtual void Close() = 0;
};

}  // namespace dw
