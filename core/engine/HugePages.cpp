#include "core/engine/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace dw {

void AdviseHugePages(void* block, std::size_t bytes) {
  if (block == nullptr || bytes < kHugePagesFrom) return;
  // madvise takes whole pages: those that lie inside the block.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  // Only advice: without huge pages the block works as before.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace dw
