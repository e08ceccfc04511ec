#pragma once

#include "core/engine/Raster.h"
#include "input/decode/PictureStatus.h"

namespace dw {

// What a still picture reader gives: the picture, 24 bits, and kPictureOk; or
// an empty picture and the PictureStatus that says why.
struct DecodedPicture {
  Raster picture;
  PictureStatus status = kPictureOk;
};

}  // namespace dw
