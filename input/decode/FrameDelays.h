#pragma once

#include <cstdint>

#include "core/engine/TLead.h"

namespace dw {

// Delays of a stream whose frames each last scale / rate seconds (an AVI's
// time base, a video's frame rate). Each frame is shown until the next
// one's start, rounded to the millisecond, so the rounding is carried from
// frame to frame: 3,596 frames of 59.94 fps video take 60 s, not 57.5 s
// (truncated) or 61.1 s (each rounded).

// Milliseconds from the stream's start to the start of frame `index`,
// rounded to the nearest; saturated at the largest int64.
std::int64_t FrameStartMs(std::uint64_t scale, std::uint64_t rate, std::uint64_t index);

// One frame's time rounded to the millisecond, at most the largest int;
// none (0) when the rate is 0.
int RoundedDelay(std::uint64_t scale, std::uint64_t rate);

// Sets the target's BitmapDelay to the rounded delay and, where the
// carried delays of its frames, the first of which is frame `first` of the
// stream, differ from it, BitmapDelays to them. Leaves the target alone
// when the rate is 0.
void SetCarriedDelays(TLead& target, std::uint64_t scale, std::uint64_t rate, std::uint64_t first);

}  // namespace dw
