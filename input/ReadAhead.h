#pragma once

#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "core/engine/TLead.h"
#include "input/BlockStream.h"

namespace dw {

// One block of a stream read on a thread of its own, while the window before
// it is shown. Destroying it stops the reading and waits for it; the stream
// is the reader's until then.
class ReadAhead {
 public:
  // Starts reading `count` frames from 1-based frame `first`, after letting
  // go of `released`: freeing a window of large pictures would hold the
  // window's thread for tens of milliseconds.
  ReadAhead(BlockStream& stream, int first, int count,
            std::vector<std::shared_ptr<const Raster>> released = {});
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  int First() const { return first_; }
  int Count() const { return count_; }
  // Waits for the block and moves its pictures and delays into `target`,
  // replacing its list, which stays empty when the block did not read. What
  // the reading threw is thrown here.
  void Take(TLead& target);

 private:
  int first_;
  int count_;
  TLead frames_;
  std::exception_ptr error_;
  // Last, so that it is stopped and joined before the rest goes.
  std::jthread thread_;
};

}  // namespace dw
