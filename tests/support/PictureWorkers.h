#pragma once

#include "input/decode/PicturePool.h"

namespace dw::test {

// Decodes pictures on this many threads while it lives (1: on the caller's
// thread), then on one a core again.
class PictureWorkers {
 public:
  explicit PictureWorkers(int workers) { SetPictureWorkers(workers); }
  ~PictureWorkers() { SetPictureWorkers(0); }
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;
};

// Several threads, whatever the machine has: more than one frame decodes at
// a time even on a single core.
inline constexpr int kSeveralWorkers = 4;

}  // namespace dw::test
