/*
 * Recycles large memory blocks through one process-wide list guarded by a mutex. A take removes a
 * kept block of exactly the requested size or allocates a fresh one; a free puts the block on the
 * list if the budget allows and deletes it otherwise.
 */
#include "core/engine/KeptBlocks.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "core/engine/HugePages.h"

namespace dw {

namespace {

struct Kept {
  std::mutex mutex;
  std::size_t budget = 0;
  std::size_t bytes = 0;
  std::vector<std::pair<void*, std::size_t>> blocks;
};

// Never destroyed: pictures may still be freed while the program ends.
Kept& Blocks() {
  static Kept& kept = *new Kept;
  return kept;
}

}  // namespace

void KeepFreedBlocks(std::size_t budget) {
  Kept& kept = Blocks();
  const std::lock_guard lock(kept.mutex);
  // Lowering the budget releases nothing already kept; it only limits what later frees may add.
  kept.budget = budget;
}

void* TakeLargeBlock(std::size_t bytes) {
  {
    Kept& kept = Blocks();
    const std::lock_guard lock(kept.mutex);
    const auto same = std::find_if(kept.blocks.begin(), kept.blocks.end(),
                                   [bytes](const auto& block) { return block.second == bytes; });
    if (same != kept.blocks.end()) {
      void* block = same->first;
      kept.blocks.erase(same);
      kept.bytes -= bytes;
      return block;
    }
  }
  void* block = ::operator new(bytes);
  AdviseHugePages(block, bytes);
  return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  {
    Kept& kept = Blocks();
    const std::lock_guard lock(kept.mutex);
    // The size is stored as given and matched by later takes, so it must be the one the block was
    // taken with.
    if (kept.bytes + bytes <= kept.budget) {
      kept.blocks.emplace_back(block, bytes);
      kept.bytes += bytes;
      return;
    }
  }
  ::operator delete(block);
}

void FreeKeptBlocks() {
  std::vector<std::pair<void*, std::size_t>> freed;
  {
    Kept& kept = Blocks();
    const std::lock_guard lock(kept.mutex);
    // Swapping the list out lets the deletes run after the lock is released, without holding up
    // other threads.
    freed.swap(kept.blocks);
    kept.bytes = 0;
  }
  for (const auto& [block, bytes] : freed) ::operator delete(block);
}

std::size_t KeptBlockBytes() {
  Kept& kept = Blocks();
  const std::lock_guard lock(kept.mutex);
  return kept.bytes;
}

}  // namespace dw
