/*
 * Converts between engine rasters and Qt images, with 24-bit RGB as the common form. The copying
 * functions go row by row because Qt pads its scan lines to four bytes: a row of 5 dots is 15
 * bytes here but 16 in an image Qt allocates. SharedQImage copies nothing for a 24-bit raster and
 * ties the raster's life to the image instead.
 */
#include "core/ui/RasterImage.h"

#include <cstring>

namespace dw {

QImage ToQImage(const Raster& picture) {
  if (picture.Empty()) return {};
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB888);
  if (image.isNull()) return {};
  const auto rowBytes = static_cast<std::size_t>(picture.Width()) * 3;
  for (int y = 0; y < picture.Height(); ++y) {
    uchar* out = image.scanLine(y);
    if (!picture.Indexed()) {
      std::memcpy(out, picture.Row(y), rowBytes);
      continue;
    }
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb c = picture.At(x, y);
      out[3 * x] = c.r;
      out[3 * x + 1] = c.g;
      out[3 * x + 2] = c.b;
    }
  }
  return image;
}

QImage SharedQImage(std::shared_ptr<const Raster> picture) {
  if (!picture || picture->Empty()) return {};
  if (picture->Indexed()) return ToQImage(*picture);
  // Read before the move below, which leaves `picture` null.
  const std::uint8_t* pixels = picture->Data();
  const int width = picture->Width();
  const int height = picture->Height();
  // The image carries this heap-held reference and its cleanup function deletes it, so the pixels
  // outlive every image that shares them. Because the pointer is const, Qt copies the pixels
  // before a write to the image.
  auto* kept = new std::shared_ptr<const Raster>(std::move(picture));
  QImage image(
      pixels, width, height, static_cast<qsizetype>(width) * 3, QImage::Format_RGB888,
      [](void* held) { delete static_cast<std::shared_ptr<const Raster>*>(held); }, kept);
  // A null image has no data that would run the cleanup, so the reference is freed here.
  if (image.isNull()) delete kept;
  return image;
}

Raster FromQImage(const QImage& image) {
  if (image.isNull() || !Raster::SizeAllowed(image.width(), image.height())) return {};
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  Raster picture(rgb.width(), rgb.height(), 24);
  const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
  for (int y = 0; y < rgb.height(); ++y)
    std::memcpy(picture.Row(y), rgb.constScanLine(y), rowBytes);
  return picture;
}

}  // namespace dw
