/*
 * Checks the conversions between the engine's Raster and Qt's QImage in both directions. ToQImage
 * and FromQImage are paired for round trips, while SharedQImage wraps a shared picture and holds
 * on to it for the image's lifetime. Indexed pictures are resolved to colours through their
 * palette, and input that cannot be converted comes back as a null image or an empty Raster.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <memory>

#include "core/ui/RasterImage.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

TEST(RasterImage, TwentyFourBitPicturesSurviveTheRoundTrip) {
  // Odd widths give Qt rows with padding that the engine's rows lack.
  for (const QSize size : {QSize(1, 1), QSize(7, 5), QSize(160, 54)}) {
    SCOPED_TRACE(size.width());
    const Raster picture = test::BusyPicture(size.width(), size.height());
    const QImage image = ToQImage(picture);
    ASSERT_EQ(image.size(), size);
    // The mask drops the alpha byte, leaving only the colours to compare. The last pixel is the
    // one a wrong row length would shift most.
    EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1) & 0xFFFFFF,
              qRgb(picture.At(size.width() - 1, size.height() - 1).r,
                   picture.At(size.width() - 1, size.height() - 1).g,
                   picture.At(size.width() - 1, size.height() - 1).b) &
                  0xFFFFFF);
    // A row of 7 pixels has 21 bytes, which Qt pads to 24 by default; equality holds only if
    // padding is left out on the way back.
    EXPECT_EQ(FromQImage(image), picture);
  }
}

TEST(RasterImage, IndexedPicturesAreDrawnThroughTheirPalette) {
  // Two bits per pixel allow the indexes 0 to 3, one for each of the four palette entries.
  Raster dots(3, 2, 2);
  dots.Palette() = {{0, 0, 0}, {80, 0, 0}, {160, 0, 0}, {240, 10, 20}};
  dots.SetIndex(0, 0, 3);
  dots.SetIndex(1, 0, 1);
  dots.SetIndex(2, 1, 2);
  const QImage image = ToQImage(dots);
  EXPECT_EQ(image.pixel(0, 0), qRgb(240, 10, 20));
  EXPECT_EQ(image.pixel(1, 0), qRgb(80, 0, 0));
  EXPECT_EQ(image.pixel(2, 1), qRgb(160, 0, 0));
  EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));
  // An index the palette does not hold shows black.
  dots.Palette().resize(2);
  // Pixel (0, 0) still has index 3, while the palette now ends at 1.
  EXPECT_EQ(ToQImage(dots).pixel(0, 0), qRgb(0, 0, 0));
}

TEST(RasterImage, ASharedTwentyFourBitPictureIsDrawnFromItsOwnMemory) {
  auto picture = std::make_shared<const Raster>(test::BusyPicture(7, 5));
  const std::uint8_t* pixels = picture->Data();
  // The pointer is moved away below, so the address, a copy of the pixels and a weak reference are
  // taken beforehand.
  const Raster expected = *picture;
  const std::weak_ptr<const Raster> watched = picture;
  QImage image = SharedQImage(std::move(picture));
  ASSERT_EQ(image.size(), QSize(7, 5));
  // Equal addresses prove that no pixels were copied.
  EXPECT_EQ(image.constBits(), pixels);
  // The image keeps the picture while it is drawn, and lets it go after.
  EXPECT_FALSE(watched.expired());
  EXPECT_EQ(FromQImage(image), expected);
  // Assigning a null image drops the last reference, which must free the picture.
  image = QImage();
  EXPECT_TRUE(watched.expired());
}

TEST(RasterImage, ASharedIndexedPictureIsDrawnThroughItsPalette) {
  auto dots = std::make_shared<Raster>(2, 1, 8);
  dots->Palette() = {{0, 0, 0}, {240, 10, 20}};
  dots->SetIndex(1, 0, 1);
  const QImage image = SharedQImage(dots);
  EXPECT_EQ(image.pixel(1, 0), qRgb(240, 10, 20));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  // A null pointer and a picture without pixels both give a null image.
  EXPECT_TRUE(SharedQImage(nullptr).isNull());
  EXPECT_TRUE(SharedQImage(std::make_shared<const Raster>()).isNull());
}

TEST(RasterImage, ImagesOfAnyFormatBecomeTwentyFourBitPictures) {
  QImage image(2, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(1, 2, 3));
  image.setPixel(1, 0, qRgb(250, 128, 7));
  const Raster picture = FromQImage(image);
  ASSERT_EQ(picture.Bits(), 24);
  EXPECT_EQ(picture.At(0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(picture.At(1, 0), (Rgb{250, 128, 7}));
}

TEST(RasterImage, NothingAndTooMuchGiveNothing) {
  EXPECT_TRUE(ToQImage(Raster()).isNull());
  EXPECT_TRUE(FromQImage(QImage()).Empty());
  // One pixel more than the longest side a Raster takes is refused instead of being cut.
  EXPECT_TRUE(FromQImage(QImage(Raster::kMaxSide + 1, 1, QImage::Format_RGB888)).Empty());
}

}  // namespace
}  // namespace dw
