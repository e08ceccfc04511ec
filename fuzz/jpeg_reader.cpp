#include <cstddef>
#include <cstdint>
#include <span>

#include "core/engine/Orient.h"
#include "input/decode/ExifOrientation.h"
#include "input/decode/JpegReader.h"
#include "input/decode/MemoryRandomAccess.h"

// Any bytes either decode to a whole 24-bit picture of an allowed size or
// give an empty one with a status that says why, the status the check
// without decoding gives. The orientation read from them, as an EXIF block
// or as a TIFF file, is one of the eight, and turns the picture into one of
// the same pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int orientation = dw::JpegOrientation(std::span(data, size));
  dw::MemoryRandomAccess tiff(std::span(data, size));
  const int tiffOrientation = dw::TiffOrientation(tiff);
  if (orientation < 1 || orientation > 8 || tiffOrientation < 1 || tiffOrientation > 8) {
    __builtin_trap();
  }
  const dw::DecodedPicture decoded = dw::DecodeJpeg(std::span(data, size));
  const dw::Raster& picture = decoded.picture;
  if (picture.Empty() != (decoded.status != dw::kPictureOk)) __builtin_trap();
  if (dw::CheckJpeg(std::span(data, size)) != decoded.status) __builtin_trap();
  if (picture.Empty()) return 0;
  if (picture.Bits() != 24 || !dw::Raster::SizeAllowed(picture.Width(), picture.Height()) ||
      picture.DataSize() != static_cast<std::size_t>(picture.Width()) * picture.Height() * 3) {
    __builtin_trap();
  }
  const dw::Raster shown = dw::Orient(picture, orientation);
  if (shown.DataSize() != picture.DataSize() ||
      !dw::Raster::SizeAllowed(shown.Width(), shown.Height())) {
    __builtin_trap();
  }
  return 0;
}
