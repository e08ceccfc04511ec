#pragma once

#include "input/decode/BlockStatus.h"

namespace dw {

// What DecodeBlock decoded: the frames (1 for a still picture, else the
// number of video frames read) and kBlockOk; or no frames, the BlockStatus
// that says why, and for a reader's failure the reader's own status.
struct DecodedBlock {
  int frames = 0;
  BlockStatus status = kBlockOk;
  int cause = 0;
};

}  // namespace dw
