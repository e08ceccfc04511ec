#pragma once

#include <cstddef>

namespace dw {

// The largest block FFmpeg may take at once. Its demuxers trust some sizes a
// file claims, so a tiny damaged file could otherwise make it take
// gigabytes; this leaves room for the largest frame of an allowed size in
// the widest layout decoders give (16-bit RGBA, 8 bytes a pixel) with the
// rows they pad it with.
inline constexpr std::size_t kMaxFfmpegBlock = std::size_t{1} << 30;

// Sets FFmpeg up for files from outside, once for the process: no block
// larger than kMaxFfmpegBlock, and no complaints about damaged files, which
// would only reach the terminal. Every reader that uses FFmpeg calls this
// first.
void SetUpFfmpeg();

}  // namespace dw
