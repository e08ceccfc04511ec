#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "input/decode/RandomAccess.h"

namespace dw {

// The source an AVI file's headers and index are read through while it
// opens: small reads are served from large blocks, so a walk over chunk
// headers costs no system call each, and every read fails once the
// deadline has passed.
class AviScanSource : public RandomAccess {
 public:
  AviScanSource(RandomAccess& source, std::chrono::steady_clock::time_point deadline);

  std::uint64_t Size() const override { return source_.Size(); }
  bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override;

  // True once a read found the deadline passed.
  bool TimedOut() const { return timedOut_; }

 private:
  bool ReadThrough(std::uint64_t offset, std::uint8_t* data, std::size_t size);

  RandomAccess& source_;
  std::chrono::steady_clock::time_point deadline_;
  bool timedOut_ = false;
  std::vector<std::uint8_t> block_;
  std::uint64_t blockStart_ = 0;
};

}  // namespace dw
