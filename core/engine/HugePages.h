#pragma once

#include <cstddef>

namespace dw {

// Blocks of at least this size are asked to be backed by huge pages: the
// pictures larger than a 720p frame, which the program maps on their own.
inline constexpr std::size_t kHugePagesFrom = std::size_t{4} << 20;

// Asks the kernel to back a large block of picture memory with huge pages:
// memory fresh from the system then costs a page fault every 2 MiB instead
// of every 4 KiB, which took a 24-megapixel picture about as long as
// decoding it. Smaller blocks come from the heap and are left alone.
void AdviseHugePages(void* block, std::size_t bytes);

}  // namespace dw
