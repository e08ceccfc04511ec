#include "core/PictureMemory.h"

#include <malloc.h>

namespace dw {

void KeepPictureMemory() {
  constexpr int kHeapPictureLimit = 4 << 20;
  constexpr int kKeptHeap = 512 << 20;
  constexpr int kHeaps = 1;
  mallopt(M_MMAP_THRESHOLD, kHeapPictureLimit);
  mallopt(M_TRIM_THRESHOLD, kKeptHeap);
  mallopt(M_ARENA_MAX, kHeaps);
}

void GiveBackPictureMemory() { malloc_trim(0); }

}  // namespace dw
