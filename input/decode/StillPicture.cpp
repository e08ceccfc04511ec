#include "input/decode/StillPicture.h"

#include "input/decode/BmpReader.h"
#include "input/decode/InputKind.h"
#include "input/decode/JpegReader.h"
#include "input/decode/PngReader.h"

namespace dw {

DecodedPicture ReadStillPicture(const std::filesystem::path& file) {
  switch (InputKindOf(file)) {
    case InputKind::kBmp:
      return ReadBmp(file);
    case InputKind::kJpg:
      return ReadJpeg(file);
    case InputKind::kPng:
      return ReadPng(file);
    default:
      return {{}, kPictureUnknownKind};
  }
}

}  // namespace dw
