/*
 * Derives each delay from two rounded start times, so rounding errors cancel along the stream and
 * do not add up. A per-frame list is stored only if some delay differs from the common one.
 */
#include "input/decode/FrameDelays.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace dw {

namespace {

// Exact for every product of two 64-bit numbers.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kMaxStart = std::numeric_limits<std::int64_t>::max();

}  // namespace

std::int64_t FrameStartMs(std::uint64_t scale, std::uint64_t rate, std::uint64_t index) {
  if (rate == 0) return 0;
  // Past what the result holds the time saturates, before the sum below
  // could overflow 128 bits.
  const Wide ticks = Wide{scale} * index;
  // The quotient is whole seconds, hence the limit divided by 1000.
  if (ticks / rate > kMaxStart / 1000) return static_cast<std::int64_t>(kMaxStart);
  // Doubling both sides rounds halves up: scale 1001, rate 60000, index 1 gives 2062000 / 120000 =
  // 17.
  return static_cast<std::int64_t>((ticks * 2000 + rate) / (Wide{rate} * 2));
}

int RoundedDelay(std::uint64_t scale, std::uint64_t rate) {
  const std::int64_t delay = FrameStartMs(scale, rate, 1);
  return static_cast<int>(std::min<std::int64_t>(delay, std::numeric_limits<int>::max()));
}

void SetCarriedDelays(TLead& target, std::uint64_t scale, std::uint64_t rate, std::uint64_t first) {
  if (rate == 0) return;
  target.BitmapDelay = RoundedDelay(scale, rate);
  std::vector<int> delays;
  bool own = false;
  const auto frames = static_cast<std::uint64_t>(target.BitmapListCount());
  std::int64_t start = FrameStartMs(scale, rate, first);
  for (std::uint64_t i = 0; i < frames; ++i) {
    // At that rate the starts 0, 17, 33, 50 give delays 17, 16, 17, so the list is kept.
    const std::int64_t end = FrameStartMs(scale, rate, first + i + 1);
    const int delay =
        static_cast<int>(std::min<std::int64_t>(end - start, std::numeric_limits<int>::max()));
    own = own || delay != target.BitmapDelay;
    delays.push_back(delay);
    start = end;
  }
  // Equal delays, as at 25 fps, clear any list the target held before.
  target.BitmapDelays = own ? std::move(delays) : std::vector<int>();
}

}  // namespace dw
