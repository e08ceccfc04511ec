/*
 * Serves small reads from one cached block that starts at the last missed offset, and sends large
 * ones straight to the source. Cached bytes are returned without a look at the clock.
 */
#include "input/decode/AviScanSource.h"

#include <algorithm>
#include <cstring>

namespace dw {

namespace {
// Large enough that a scan of small chunks reads the disk in long runs;
// reads as large go to the source directly.
constexpr std::uint64_t kBlockBytes = 256 * 1024;
}  // namespace

AviScanSource::AviScanSource(RandomAccess& source, std::chrono::steady_clock::time_point deadline)
    : source_(source), deadline_(deadline) {}

bool AviScanSource::ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) {
  const std::uint64_t total = source_.Size();
  // Subtracting from the total avoids the wrap that offset + size could suffer.
  if (offset > total || size > total - offset) return false;
  if (size == 0) return true;
  // The second test keeps the third's subtraction from going below zero.
  if (offset >= blockStart_ && offset - blockStart_ <= block_.size() &&
      size <= block_.size() - (offset - blockStart_)) {
    std::memcpy(data, block_.data() + (offset - blockStart_), size);
    return true;
  }
  if (size >= kBlockBytes) return ReadThrough(offset, data, size);
  block_.resize(static_cast<std::size_t>(std::min(kBlockBytes, total - offset)));
  blockStart_ = offset;
  if (!ReadThrough(offset, block_.data(), block_.size())) {
    // blockStart_ has already moved, so a failed fill must leave no bytes to match it.
    block_.clear();
    return false;
  }
  std::memcpy(data, block_.data(), size);
  return true;
}

bool AviScanSource::ReadThrough(std::uint64_t offset, std::uint8_t* data, std::size_t size) {
  if (!timedOut_ && std::chrono::steady_clock::now() >= deadline_) timedOut_ = true;
  return !timedOut_ && source_.ReadAt(offset, data, size);
}

}  // namespace dw
