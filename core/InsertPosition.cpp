/*
 * Maps the dialog's result to a position, with before as default.
 */
#include "core/InsertPosition.h"

namespace dw {

InsertPosition PositionFromDialog(int result) {
  return result == kInsertAfter ? InsertPosition::kAfter : InsertPosition::kBefore;
}

}  // namespace dw
