#include "core/PictureMemory.h"

#include <malloc.h>

#include <cstddef>

#include "core/engine/HugePages.h"
#include "core/engine/KeptBlocks.h"

namespace dw {

void KeepPictureMemory() {
  constexpr int kKeptHeap = 512 << 20;
  constexpr int kHeaps = 1;
  // Three 4K frames: a window of them as playback reads one ahead.
  constexpr std::size_t kKeptBlocks = std::size_t{80} << 20;
  KeepFreedBlocks(kKeptBlocks);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHugePagesFrom));
  mallopt(M_TRIM_THRESHOLD, kKeptHeap);
  mallopt(M_ARENA_MAX, kHeaps);
}

void GiveBackPictureMemory() {
  FreeKeptBlocks();
  malloc_trim(0);
}

}  // namespace dw
