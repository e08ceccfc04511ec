#include "core/PictureMemory.h"

#include <malloc.h>

namespace dw {

void KeepPictureMemory() {
  constexpr int kHeapPictureLimit = 32 << 20;
  constexpr int kKeptHeap = 512 << 20;
  mallopt(M_MMAP_THRESHOLD, kHeapPictureLimit);
  mallopt(M_TRIM_THRESHOLD, kKeptHeap);
}

}  // namespace dw
