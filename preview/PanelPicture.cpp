/*
 * Compares a picture's pixel count, multiplied in 64 bits, with the limit.
 */
#include "preview/PanelPicture.h"

namespace dw {

bool PanelPictureTooLarge(const Raster& picture) {
  return std::int64_t{picture.Width()} * picture.Height() > kMaxPanelPicturePixels;
}

}  // namespace dw
