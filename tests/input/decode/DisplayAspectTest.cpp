// Anamorphic video, as DV cameras and DVDs store it, shows at its display
// aspect, scaled in width as players scale it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/decode/DecodeBlock.h"
#include "input/decode/FfmpegLoader.h"
#include "tests/support/FfmpegCommand.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct AspectCase {
  const char* name;
  // How the ffmpeg command writes the 720 x 576 PAL frames.
  const char* made;
  // The width players show them at.
  int width;
};

TEST(DisplayAspect, AnamorphicVideoShowsAtItsDisplayWidth) {
  const AspectCase cases[] = {
      {"pal43.dv", "-c:v dvvideo -pix_fmt yuv420p -aspect 4:3", 768},
      {"pal169.dv", "-c:v dvvideo -pix_fmt yuv420p -aspect 16:9", 1024},
      {"dvd169.mpg", "-target pal-dvd -aspect 16:9", 1024},
      {"dvd43.ts", "-c:v mpeg2video -aspect 4:3", 768},
      // Read by the program's own AVI reader, decoded by libavcodec.
      {"pal169.avi", "-c:v dvvideo -pix_fmt yuv420p -aspect 16:9", 1024},
      {"square.mkv", "-c:v ffv1", 720},
  };
  test::TempDir dir;
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / c.name;
    ASSERT_TRUE(test::FfmpegWrite(
        std::string("-f lavfi -i testsrc2=s=720x576:r=25 -frames:v 3 ") + c.made, file));
    const std::vector<Raster> reference = test::FfmpegCommandFrames(
        file, c.width, 576,
        "scale=" + std::to_string(c.width) + ":576:flags=bicubic+full_chroma_int");
    ASSERT_EQ(reference.size(), 3U);
    TLead lead;
    const bool avi = file.extension() == ".avi";
    if (avi) {
      ASSERT_EQ(DecodeBlock(lead, file, 1, 100).frames, 3);
    } else {
      ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
    }
    ASSERT_EQ(lead.BitmapListCount(), 3);
    for (int i = 0; i < 3; ++i) {
      const Raster& picture = lead.BitmapListItem(i);
      ASSERT_EQ(picture.Width(), c.width);
      ASSERT_EQ(picture.Height(), 576);
      EXPECT_LT(test::MeanDifference(picture, reference[static_cast<std::size_t>(i)]), 1.0)
          << "frame " << i + 1;
    }
  }
}

// A still picture shows dot for dot, as viewers show it, whatever aspect
// its density gives.
TEST(DisplayAspect, StillPicturesKeepTheirStoredSize) {
  test::TempDir dir;
  const auto file = dir / "density.jpeg";
  ASSERT_TRUE(test::FfmpegWrite("-f lavfi -i testsrc2=s=64x48 -frames:v 1 -vf setsar=2/1", file));
  TLead lead;
  ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
  EXPECT_EQ(lead.Bitmap().Width(), 64);
  EXPECT_EQ(lead.Bitmap().Height(), 48);
}

}  // namespace
}  // namespace dw
