// Grey pictures and video of every size in the levels the ffmpeg command
// and players show them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/decode/FfmpegLoader.h"
#include "tests/support/DeepJpeg.h"
#include "tests/support/FfmpegCommand.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// Every frame of `file` as the command decodes `reference`, the file itself
// or the same pictures tagged as players take the file.
void ExpectAsFfmpeg(const std::filesystem::path& file, const std::filesystem::path& reference,
                    int width, int height) {
  const std::vector<Raster> frames = test::FfmpegCommandFrames(reference, width, height);
  ASSERT_FALSE(frames.empty());
  TLead lead;
  ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
  ASSERT_EQ(lead.BitmapListCount(), static_cast<int>(frames.size()));
  for (int i = 0; i < lead.BitmapListCount(); ++i) {
    EXPECT_LT(test::MeanDifference(lead.BitmapListItem(i), frames[i]), 1.0) << "frame " << i + 1;
  }
}

struct GreyCase {
  const char* name;
  const char* format;
};

// 16-bit grey comes out v / 257: an untagged grey picture spans the whole
// range, not the levels of video.
TEST(PictureLevels, DeepGreyPicturesSpanTheWholeRange) {
  const GreyCase cases[] = {
      {"grey16.pgm", "gray16be"}, {"grey16.tif", "gray16le"}, {"grey16alpha.tif", "ya16le"}};
  test::TempDir dir;
  for (const GreyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / c.name;
    ASSERT_TRUE(test::FfmpegWrite(
        std::string("-f lavfi -i testsrc2=s=64x48 -frames:v 1 -pix_fmt ") + c.format, file));
    ExpectAsFfmpeg(file, file, 64, 48);
  }
}

// 12-bit grey JPEG, which the program's JPEG reader leaves to FFmpeg, comes
// out v x 255 / 4095.
TEST(PictureLevels, TwelveBitGreyJpegSpansTheWholeRange) {
  std::vector<int> levels;
  for (int i = 0; i < 32; ++i) levels.push_back(i * 4095 / 31);
  const std::vector<std::uint8_t> jpeg = test::MakeTwelveBitGreyJpeg(8, levels);
  test::TempDir dir;
  const auto file = dir / "grey12.jpg";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  ExpectAsFfmpeg(file, file, 64, 32);
  TLead lead;
  ASSERT_EQ(FfmpegLoad(lead, file, 1, 1), kFfmpegOk);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int x = static_cast<int>(i % 8) * 8 + 4;
    const int y = static_cast<int>(i / 8) * 8 + 4;
    // FFmpeg's 12-bit inverse DCT is within a level of exact.
    EXPECT_NEAR(lead.Bitmap().At(x, y).g, levels[i] * 255.0 / 4095, 1.5) << "level " << levels[i];
  }
}

struct MatrixCase {
  int width;
  int height;
  // The file's colour matrix tag, as the ffmpeg command writes it; empty
  // for none.
  std::string tag;
  // The tag players take it for.
  std::string shownAs;
};

// Untagged video of 720 lines and more is BT.709 as players take it, below
// BT.601; a tag holds at any size.
TEST(PictureLevels, UntaggedVideoTakesTheMatrixOfItsSize) {
  const MatrixCase cases[] = {
      {1280, 720, "", "bt709"},
      {1920, 1080, "", "bt709"},
      {720, 576, "", "smpte170m"},
      {640, 480, "", "smpte170m"},
      {1280, 720, "smpte170m", "smpte170m"},
      {720, 576, "bt709", "bt709"},
  };
  test::TempDir dir;
  for (const MatrixCase& c : cases) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(size + " " + c.tag);
    const auto clip = [&](const std::string& tag) {
      return "-f lavfi -i testsrc2=s=" + size + " -frames:v 2 -c:v libx264 -pix_fmt yuv420p" +
             (tag.empty() ? "" : " -colorspace " + tag);
    };
    const auto file = dir / (size + c.tag + ".mkv");
    const auto shown = dir / (size + c.tag + "-shown.mkv");
    ASSERT_TRUE(test::FfmpegWrite(clip(c.tag), file));
    ASSERT_TRUE(test::FfmpegWrite(clip(c.shownAs), shown));
    ExpectAsFfmpeg(file, shown, c.width, c.height);
  }
}

}  // namespace
}  // namespace dw
