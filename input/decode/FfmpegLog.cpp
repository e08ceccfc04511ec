/*
 * Sets FFmpeg's process-wide log level once, even when several threads call together.
 */
#include "input/decode/FfmpegLog.h"

#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace dw {

void QuietFfmpegLog() {
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace dw
