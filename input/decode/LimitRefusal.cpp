/*
 * Tells refusals for a limit from other failures; a block that holds any frames is never one.
 */
#include "input/decode/LimitRefusal.h"

#include "input/decode/AviStatus.h"
#include "input/decode/PictureStatus.h"

namespace dw {

bool RefusedForLimit(const DecodedBlock& block) {
  return RefusedForTime(block) ||
         (block.frames == 0 && block.status == kBlockPictureFailed &&
          (block.cause == kPictureTooLarge || block.cause == kPictureTooManyScans));
}

bool RefusedForTime(const DecodedBlock& block) {
  // The cause is compared only beside its status, which says whose code it is.
  return block.frames == 0 && block.status == kBlockAviFailed && block.cause == kAviTimedOut;
}

}  // namespace dw
