/*
 * Reads a block of frames on a worker thread and hands it over after that thread has ended. The
 * worker fills frames_ and error_ without a lock, so Take touches them only after the join.
 */
#include "input/ReadAhead.h"

#include <utility>

namespace dw {

ReadAhead::ReadAhead(BlockStream& stream, int first, int count,
                     std::vector<std::shared_ptr<const Raster>> released)
    : first_(first),
      count_(count),
      thread_([this, &stream, released = std::move(released)](std::stop_token stop) mutable {
        released.clear();
        try {
          stream.Read(frames_, first_, count_, stop);
        } catch (...) {
          error_ = std::current_exception();
        }
      }) {}

void ReadAhead::Take(TLead& target) {
  // Works once per block, as a second join throws. An error leaves `target` untouched.
  thread_.join();
  if (error_) std::rethrow_exception(error_);
  target.ClearBitmapList();
  for (int i = 0; i < frames_.BitmapListCount(); ++i) {
    target.InsertBitmapListItem(-1, frames_.SharedBitmapListItem(i));
  }
  target.BitmapDelay = frames_.BitmapDelay;
  target.BitmapDelays = std::move(frames_.BitmapDelays);
  frames_.ClearBitmapList();
}

}  // namespace dw
