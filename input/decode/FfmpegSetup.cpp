/*
 * Applies the process-wide settings under a once flag, so concurrent first callers wait until both
 * are set.
 */
#include "input/decode/FfmpegSetup.h"

#include <mutex>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include "core/engine/Raster.h"

namespace dw {

// Raising Raster::kMaxPixels beyond what the block limit can hold stops the build here.
static_assert(kMaxFfmpegBlock > std::size_t{Raster::kMaxPixels} * 8 + (64u << 20));

void SetUpFfmpeg() {
  static std::once_flag done;
  std::call_once(done, [] {
    av_max_alloc(kMaxFfmpegBlock);
    av_log_set_level(AV_LOG_QUIET);
  });
}

}  // namespace dw
