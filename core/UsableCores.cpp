/*
 * Counts the cores set in the calling thread's affinity mask, or the hardware threads when that
 * mask cannot be read.
 */
#include "core/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace dw {

int UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
  // hardware_concurrency returns 0 when the count is unknown, which the lower bound turns into 1.
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace dw
