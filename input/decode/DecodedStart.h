#pragma once

#include <cstdint>

#include "input/decode/FfmpegInput.h"
#include "input/decode/FfmpegStatus.h"

namespace dw {

// Decoders hand frames out at most this many packets after the one that
// holds them (H.264 reorders at most 16), so the timestamps of the first
// frames are known once this many more packets were read.
inline constexpr int kReorderMargin = 64;

// Where the frames a decoder gives begin. A clip cut between key frames, a
// recording joined in mid-stream or an intra-refresh stream starts with
// packets whose frames no decoder gives out; players show the frames from
// the first one that decodes.
struct DecodedStart {
  // An FfmpegStatus.
  int status = kFfmpegOk;
  // The timestamp of the first frame the decoder gives; AV_NOPTS_VALUE when
  // none decodes or the frames carry none.
  std::int64_t firstTimestamp = AV_NOPTS_VALUE;
  // The shown packets read, and those of them before that frame, which
  // give none.
  int read = 0;
  int lost = 0;

  // True for a packet's timestamp that comes before the first frame's.
  bool Lost(std::int64_t pts) const {
    return firstTimestamp != AV_NOPTS_VALUE && pts != AV_NOPTS_VALUE && pts < firstTimestamp;
  }
};

// Decodes from where `input`, just opened, stands until the first frame
// comes out, and reads kReorderMargin packets more. A stream whose every
// packet decodes on its own loses none and is not read.
DecodedStart FindDecodedStart(FfmpegInput& input);

}  // namespace dw
