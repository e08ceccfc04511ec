#pragma once

namespace dw {

// Statuses of turning a video stream's chunks into pictures; 0 is success.
enum FrameStatus : int {
  kFrameOk = 0,
  kFrameNoFormat = 1,     // the stream has no bitmap header to go by
  kFrameUnsupported = 2,  // a codec or bit depth nothing here decodes
  kFrameBadSize = 3,      // a picture size of 0 or one Raster refuses
  kFrameDamaged = 4,      // a chunk that is cut short or does not decode
  kFrameLater = 5,        // the decoder holds the picture back for frames still to come
  kFrameRepeat = 6,       // a dropped frame: the picture before it again
};

}  // namespace dw
