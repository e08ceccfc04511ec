/*
 * Caps a channel's level count, zeroes slots past it and reduces stored levels to bytes.
 */
#include "core/ColorLevels.h"

#include <algorithm>

namespace dw {

void ChannelLevels::SetCount(int value) { count = std::min(value, kMaxCount); }

void ChannelLevels::ClearBeyondCount() {
  // A negative count clears all four.
  for (int i = std::max(count, 0); i < kMaxCount; ++i) levels[i] = 0;
}

std::uint8_t ChannelLevels::Level(int index) const {
  return static_cast<std::uint8_t>(levels[index] & 0xFF);
}

}  // namespace dw
