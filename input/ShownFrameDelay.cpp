/*
 * Looks up the current frame's own delay, with the timer's as the fallback.
 */
#include "input/ShownFrameDelay.h"

#include <cstddef>

namespace dw {

int ShownFrameDelay(const TLead& control, int interval) {
  // A negative index wraps to a huge value and fails the size check.
  const auto item = static_cast<std::size_t>(control.BitmapListIndex());
  if (item >= control.BitmapDelays.size() || control.BitmapDelays[item] <= 0) return interval;
  return control.BitmapDelays[item];
}

}  // namespace dw
