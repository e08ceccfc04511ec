/*
 * Maps 1-based frame numbers to the store's 0-based ones.
 */
#include "input/InputStoreFrames.h"

namespace dw {

const Raster& InputStoreFrames::Frame(int number) {
  if (number < 1 || number > store_->TotalFrames()) return none_;
  // Select must run before Current() is asked about the frame.
  const TLead* control = store_->Select(number - 1);
  return control != nullptr && store_->Current()->HoldsFrame(number - 1) ? control->Bitmap()
                                                                         : none_;
}

}  // namespace dw
