#pragma once

namespace dw {

// FFmpeg's complaints about damaged files would only reach the terminal;
// every reader that uses FFmpeg calls this first.
void QuietFfmpegLog();

}  // namespace dw
