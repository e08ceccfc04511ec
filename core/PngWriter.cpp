#include "core/PngWriter.h"

#include <png.h>

#include "core/engine/ColorRes.h"

namespace dw {

bool WritePng(const Raster& picture, const std::filesystem::path& file) {
  if (picture.Empty()) return false;
  const Raster rgb = picture.Indexed() ? ToRgb24(picture) : picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgb.Width());
  image.height = static_cast<png_uint_32>(rgb.Height());
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, file.c_str(), 0, rgb.Data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace dw
