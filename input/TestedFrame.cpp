/*
 * Packs the tested picture with its stamp; `work` is const, so its delays are copied.
 */
#include "input/TestedFrame.h"

namespace dw {

std::optional<TestedFrame> TestedFrameOf(const TLead& work, const std::optional<FileStamp>& stamp) {
  if (!stamp || !work.HasBitmap()) return std::nullopt;
  return TestedFrame{*stamp, work.SharedBitmap(), work.BitmapDelay, work.BitmapDelays};
}

}  // namespace dw
