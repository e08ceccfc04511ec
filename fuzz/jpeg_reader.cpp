#include <cstddef>
#include <cstdint>
#include <span>

#include "input/decode/JpegReader.h"

// Any bytes either decode to a whole 24-bit picture of an allowed size or
// give an empty one with a status that says why, the status the check
// without decoding gives.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const dw::DecodedPicture decoded = dw::DecodeJpeg(std::span(data, size));
  const dw::Raster& picture = decoded.picture;
  if (picture.Empty() != (decoded.status != dw::kPictureOk)) __builtin_trap();
  if (dw::CheckJpeg(std::span(data, size)) != decoded.status) __builtin_trap();
  if (picture.Empty()) return 0;
  if (picture.Bits() != 24 || !dw::Raster::SizeAllowed(picture.Width(), picture.Height()) ||
      picture.DataSize() != static_cast<std::size_t>(picture.Width()) * picture.Height() * 3) {
    __builtin_trap();
  }
  return 0;
}
