// FFmpeg's loader decodes and converts on every core; its frames must be
// those of one thread, from the start and after a seek.

#include <gtest/gtest.h>

#include <string>

#include "input/decode/FfmpegLoader.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct ThreadCase {
  const char* name;
  const char* muxer;
  const char* encoder;
  int width;
  int height;
  int bFrames;
};

TEST(FfmpegThreads, FramesAreThoseOfOneThread) {
  const ThreadCase cases[] = {
      // Large enough for the pictures to be converted on several workers.
      {"H.264 with B-frames", "mp4", "libx264", 1280, 720, 2},
      {"HEVC", "mp4", "libx265", 1280, 720, 0},
      {"MPEG-4 with B-frames", "matroska", "mpeg4", 640, 360, 2},
      {"VP9", "webm", "libvpx-vp9", 320, 180, 0},
      {"FFV1", "matroska", "ffv1", 320, 180, 0},
  };
  constexpr int kFrames = 24;
  test::TempDir dir;
  for (const ThreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!test::EncoderAvailable(c.encoder)) {
      GTEST_LOG_(INFO) << c.encoder << " is not in this FFmpeg; case skipped";
      continue;
    }
    test::MediaRecipe recipe;
    recipe.muxer = c.muxer;
    recipe.encoder = c.encoder;
    recipe.frames = kFrames;
    recipe.width = c.width;
    recipe.height = c.height;
    recipe.gop = 8;
    recipe.bFrames = c.bFrames;
    recipe.qscale = 0;
    recipe.yuv420 = true;
    const auto file = dir / (std::string(c.encoder) + "." + c.muxer);
    ASSERT_TRUE(test::WriteMedia(
        file, recipe, [&](int i) { return test::ScenePicture(c.width, c.height, 5 * i, i); }));
    // From the start, and from a frame between key frames.
    for (const int first : {1, 11}) {
      SCOPED_TRACE(first);
      TLead one;
      TLead all;
      ASSERT_EQ(FfmpegLoad(one, file, first, kFrames, kFfmpegTimeLimit, 1), kFfmpegOk);
      ASSERT_EQ(FfmpegLoad(all, file, first, kFrames), kFfmpegOk);
      ASSERT_EQ(all.BitmapListCount(), kFrames - first + 1);
      ASSERT_EQ(all.BitmapListCount(), one.BitmapListCount());
      for (int i = 0; i < all.BitmapListCount(); ++i) {
        EXPECT_TRUE(all.BitmapListItem(i) == one.BitmapListItem(i)) << "frame " << first + i;
      }
      EXPECT_EQ(all.BitmapDelay, one.BitmapDelay);
      EXPECT_EQ(all.BitmapDelays, one.BitmapDelays);
    }
  }
}

}  // namespace
}  // namespace dw
