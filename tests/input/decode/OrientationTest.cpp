#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/MemoryRandomAccess.h"
#include "input/decode/StillPicture.h"
#include "tests/support/ExifFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

// The scene as it is seen: four quadrants of distinct colours, wider than
// tall, so that any wrong turn or mirror shows.
Raster Scene() {
  return test::RgbPicture(kWidth, kHeight, [](int x, int y) {
    const bool right = x >= kWidth / 2;
    const bool bottom = y >= kHeight / 2;
    if (!right && !bottom) return Rgb{230, 40, 40};
    if (right && !bottom) return Rgb{40, 200, 60};
    if (!right) return Rgb{40, 60, 220};
    return Rgb{240, 230, 60};
  });
}

// Where stored pixel (x, y) of a w x h stored picture lies in the scene, by
// where each orientation says the stored rows and columns lie.
std::pair<int, int> InScene(int orientation, int x, int y, int w, int h) {
  switch (orientation) {
    case 2:  // rows from the right
      return {w - 1 - x, y};
    case 3:  // rows from the right, from the bottom up
      return {w - 1 - x, h - 1 - y};
    case 4:  // from the bottom up
      return {x, h - 1 - y};
    case 5:  // row 0 is the left column, column 0 the top row
      return {y, x};
    case 6:  // row 0 is the right column, column 0 the top row
      return {h - 1 - y, x};
    case 7:  // row 0 is the right column, column 0 the bottom row
      return {h - 1 - y, w - 1 - x};
    case 8:  // row 0 is the left column, column 0 the bottom row
      return {y, w - 1 - x};
    default:
      return {x, y};
  }
}

// The scene as a camera stores it with `orientation`.
Raster Stored(int orientation) {
  const Raster scene = Scene();
  const bool sidesSwap = orientation >= 5 && orientation <= 8;
  const int w = sidesSwap ? kHeight : kWidth;
  const int h = sidesSwap ? kWidth : kHeight;
  return test::RgbPicture(w, h, [&](int x, int y) {
    const auto [sx, sy] = InScene(orientation, x, y, w, h);
    return scene.At(sx, sy);
  });
}

// The mean difference of the channels: JPEG's loss on the quadrants' edges
// stays below 4, a wrong turn or mirror of them gives 50 and more.
double Difference(const Raster& a, const Raster& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.DataSize(); ++i) sum += std::abs(a.Data()[i] - b.Data()[i]);
  return sum / static_cast<double>(a.DataSize());
}

Raster FfmpegDecode(const std::vector<std::uint8_t>& bytes) {
  MemoryRandomAccess source(bytes);
  TLead control;
  if (FfmpegLoad(control, source, 1, 1) != kFfmpegOk || !control.HasBitmap()) return {};
  return control.Bitmap();
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Photographs as phones and cameras write them (libjpeg-turbo's coding, an
// EXIF block in either byte order, the orientation a SHORT or, from some
// writers, a LONG) show upright through the JPEG reader under each of the
// names JPEG files go by and through FFmpeg's loader alike; orientations
// outside 1..8 leave the picture as stored.
TEST(Orientation, PhotographsShowUprightThroughBothJpegReaders) {
  const test::TempDir dir;
  for (int orientation = 0; orientation <= 9; ++orientation) {
    for (const bool bigEndian : {false, true}) {
      for (const test::ExifNumber number : {test::ExifNumber::kShort, test::ExifNumber::kLong}) {
        SCOPED_TRACE("orientation " + std::to_string(orientation) +
                     (bigEndian ? ", big-endian" : ", little-endian") +
                     (number == test::ExifNumber::kLong ? ", LONG" : ", SHORT"));
        const Raster stored = Stored(orientation);
        const std::vector<std::uint8_t> photo = test::WithExifOrientation(
            test::MakeJpeg(stored, test::JpegKind::Baseline), orientation, bigEndian, number);
        const bool known = orientation >= 1 && orientation <= 8;
        const Raster expected = known ? Scene() : stored;

        for (const char* name : {"photo.jpg", "photo.jpeg", "photo.JPE", "photo.jfif"}) {
          WriteFile(dir / name, photo);
          const DecodedPicture own = ReadStillPicture(dir / name);
          ASSERT_EQ(own.status, kPictureOk) << name;
          EXPECT_LT(Difference(own.picture, expected), 6.0) << name;
        }
        const Raster ffmpeg = FfmpegDecode(photo);
        EXPECT_LT(Difference(ffmpeg, expected), 6.0);
      }
    }
  }
}

// A TIFF written by FFmpeg's encoder with an orientation tag: FFmpeg decodes
// it as stored, FFmpeg's loader turns it, without loss.
TEST(Orientation, TiffFilesShowUprightThroughTheEngineLoader) {
  if (!test::EncoderAvailable("tiff")) GTEST_SKIP() << "no TIFF encoder";
  const test::TempDir dir;
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const Raster stored = Stored(orientation);
    test::MediaRecipe recipe;
    recipe.muxer = nullptr;
    recipe.encoder = "tiff";
    recipe.width = stored.Width();
    recipe.height = stored.Height();
    ASSERT_TRUE(test::WriteMedia(dir / "plain.tif", recipe, [&](int) { return stored; }));
    std::ifstream in(dir / "plain.tif", std::ios::binary);
    const std::vector<std::uint8_t> plain{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(FfmpegDecode(plain), stored);
    EXPECT_EQ(FfmpegDecode(test::WithTiffOrientation(plain, orientation)), Scene());
  }
}

}  // namespace
}  // namespace dw
