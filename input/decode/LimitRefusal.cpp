#include "input/decode/LimitRefusal.h"

#include "input/decode/PictureStatus.h"

namespace dw {

bool RefusedForLimit(const DecodedBlock& block) {
  return block.frames == 0 && block.status == kBlockPictureFailed &&
         (block.cause == kPictureTooLarge || block.cause == kPictureTooManyScans);
}

}  // namespace dw
