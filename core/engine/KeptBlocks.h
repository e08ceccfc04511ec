#pragma once

#include <cstddef>

namespace dw {

// Blocks of large pictures kept when freed, for the next picture of the
// same size: a 4K video frame on fresh memory costs the kernel a quarter of
// the time decoding it does to clear its pages, and playback frees and takes
// such frames a window at a time. Up to the budget is kept, none until one
// is set; the rest go back to the system at once.
void KeepFreedBlocks(std::size_t budget);

// A block of `bytes` (more than kHugePagesFrom): a kept one of that size, else
// a fresh one backed by huge pages. Throws std::bad_alloc as new does.
void* TakeLargeBlock(std::size_t bytes);
// Frees a block TakeLargeBlock gave, keeping it while the kept blocks fit.
void FreeLargeBlock(void* block, std::size_t bytes);
// Frees every kept block.
void FreeKeptBlocks();
// Bytes of the blocks kept now.
std::size_t KeptBlockBytes();

}  // namespace dw
