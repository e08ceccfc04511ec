#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/BmpReader.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/MemoryRandomAccess.h"
#include "tests/support/BmpFixture.h"

namespace dw {
namespace {

using test::BmpLayout;

constexpr std::uint32_t kBitFields = 3;
constexpr std::array<std::uint32_t, 3> kRgbMasks{0x00FF0000, 0x0000FF00, 0x000000FF};

// Colours at the alphas that matter for rounding, as 0xAARRGGBB.
const std::vector<std::uint32_t> kPixels{0xFFC08040, 0x80C08040, 0x7FFFFFFF, 0x01FFFFFF,
                                         0x00FFFFFF, 0xFE102030, 0x40FF0000, 0xC00000FF};

BmpLayout AlphaBmp(std::uint32_t header, std::uint32_t compression, std::uint32_t alphaMask,
                   std::vector<std::uint32_t> pixels = kPixels) {
  BmpLayout layout;
  layout.headerSize = header;
  layout.width = 4;
  layout.height = 2;
  layout.bits = 32;
  layout.compression = compression;
  layout.masks = kRgbMasks;
  layout.pixels = std::move(pixels);
  layout.alphaMask = alphaMask;
  return layout;
}

// What FFmpeg's BMP decoder gives for the same file, through FFmpeg's loader's
// loader, which lays alpha over black.
Raster FfmpegDecode(const std::vector<std::uint8_t>& bmp) {
  MemoryRandomAccess source(bmp);
  TLead control;
  if (FfmpegLoad(control, source, 1, 1) != kFfmpegOk || !control.HasBitmap()) return {};
  return control.Bitmap();
}

Rgb OverBlack(std::uint32_t argb) {
  const unsigned a = argb >> 24;
  const auto mix = [a](unsigned c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
  return {mix(argb >> 16 & 0xFF), mix(argb >> 8 & 0xFF), mix(argb & 0xFF)};
}

// Alpha in the headers that carry an alpha mask, as image editors write
// 32-bit bitmaps with transparency: laid over black, as FFmpeg shows them.
TEST(BmpAlpha, IsLaidOverBlackAsFfmpegDecodesIt) {
  struct Case {
    const char* name;
    BmpLayout layout;
  };
  for (const Case& c : {Case{"56-byte header, bit fields", AlphaBmp(56, kBitFields, 0xFF000000)},
                        Case{"V4 header, bit fields", AlphaBmp(108, kBitFields, 0xFF000000)},
                        Case{"V5 header, bit fields", AlphaBmp(124, kBitFields, 0xFF000000)},
                        Case{"V5 header, plain colours", AlphaBmp(124, 0, 0xFF000000)}}) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bmp = test::MakeBmp(c.layout);
    const DecodedPicture decoded = DecodeBmp(bmp);
    ASSERT_EQ(decoded.status, kPictureOk);
    const Raster reference = FfmpegDecode(bmp);
    ASSERT_FALSE(reference.Empty());
    EXPECT_EQ(decoded.picture, reference);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(decoded.picture.At(i % 4, i / 4), OverBlack(kPixels[i])) << i;
    }
  }
}

// A writer that gives the mask but leaves every alpha 0 means an opaque
// picture, as FFmpeg takes it; so does a mask of 0.
TEST(BmpAlpha, IsIgnoredWhenZeroEverywhereOrWithoutAMask) {
  std::vector<std::uint32_t> clear;
  for (std::uint32_t pixel : kPixels) clear.push_back(pixel & 0x00FFFFFF);
  struct Case {
    const char* name;
    BmpLayout layout;
  };
  for (const Case& c :
       {Case{"V5 mask, alpha 0 everywhere", AlphaBmp(124, kBitFields, 0xFF000000, clear)},
        Case{"V5 without a mask", AlphaBmp(124, kBitFields, 0)}}) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bmp = test::MakeBmp(c.layout);
    const DecodedPicture decoded = DecodeBmp(bmp);
    ASSERT_EQ(decoded.status, kPictureOk);
    for (int i = 0; i < 8; ++i) {
      const std::uint32_t rgb = kPixels[i];
      EXPECT_EQ(decoded.picture.At(i % 4, i / 4),
                (Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb)}))
          << i;
    }
    EXPECT_EQ(decoded.picture, FfmpegDecode(bmp));
  }
}

}  // namespace
}  // namespace dw
