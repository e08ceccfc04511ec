// Cold jumps into MP4 clips as phones and editors write them: B-frames, open
// GOPs, the index the demuxer keeps. Every window equals the same frames of
// the decode from the start, which equals FFmpeg's.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/FfmpegStatus.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 200;
constexpr int kGop = 24;

struct ClipCase {
  const char* name;
  const char* encoder;
  int bFrames;
  std::vector<std::pair<const char*, const char*>> options;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class FfmpegJumpTest : public testing::TestWithParam<ClipCase> {};

TEST_P(FfmpegJumpTest, WindowsAreTheFramesFromTheStart) {
  const ClipCase& c = GetParam();
  if (!test::EncoderAvailable(c.encoder)) GTEST_SKIP() << "no " << c.encoder << " encoder";
  test::TempDir dir;
  const auto file = dir / "clip.mp4";
  ASSERT_TRUE(
      test::WriteMedia(file,
                       {.muxer = "mp4",
                        .encoder = c.encoder,
                        .frames = kFrames,
                        .width = kWidth,
                        .height = kHeight,
                        .gop = kGop,
                        .bFrames = c.bFrames,
                        .qscale = 0,
                        .yuv420 = true,
                        .options = c.options},
                       [](int i) { return test::ScenePicture(kWidth, kHeight, 3 * i, i); }));
  const auto reference = test::FfmpegPictures(file);
  ASSERT_TRUE(reference);
  const auto frames = static_cast<int>(reference->size());
  ASSERT_EQ(frames, kFrames);

  TLead whole;
  ASSERT_EQ(FfmpegLoad(whole, file, 1, kFrames), kFfmpegOk);
  ASSERT_EQ(whole.BitmapListCount(), frames);
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(test::Psnr(whole.BitmapListItem(i), (*reference)[static_cast<std::size_t>(i)]), 99)
        << "frame " << i + 1;
  }
  constexpr int kWindow = 10;
  // Near the start, where the stream is read from its start, then on and
  // around key frames far enough in for the index to lead there, and at
  // the end.
  for (const int first :
       {2, 70, 4 * kGop, 4 * kGop + 1, 4 * kGop + 2, 6 * kGop - 1, 150, frames - 4}) {
    SCOPED_TRACE(testing::Message() << "jump to " << first);
    TLead window;
    ASSERT_EQ(FfmpegLoad(window, file, first, kWindow), kFfmpegOk);
    const int expected = std::min(kWindow, frames - first + 1);
    ASSERT_EQ(window.BitmapListCount(), expected);
    for (int i = 0; i < expected; ++i) {
      EXPECT_EQ(test::Psnr(window.BitmapListItem(i), whole.BitmapListItem(first - 1 + i)), 99)
          << "frame " << first + i;
    }
  }
  TLead past;
  EXPECT_EQ(FfmpegLoad(past, file, frames + 1, kWindow), kFfmpegNoFrame);
}

// x264 starts open GOPs at recovery points whose leading B-frames refer to
// the GOP before; x265 writes open GOPs (CRA pictures) by default; MPEG-4
// part 2 B-frames after an I-frame refer to the frame before it.
INSTANTIATE_TEST_SUITE_P(
    Clips, FfmpegJumpTest,
    testing::Values(
        ClipCase{"H264", "libx264", 2, {{"x264-params", "b-adapt=0:scenecut=0"}}},
        ClipCase{
            "H264OpenGops", "libx264", 3, {{"x264-params", "open-gop=1:b-adapt=0:scenecut=0"}}},
        ClipCase{"HevcOpenGops",
                 "libx265",
                 3,
                 {{"x265-params", "log-level=none:open-gop=1:b-adapt=0:scenecut=0"}}},
        ClipCase{"Mpeg4BFrames", "mpeg4", 2, {}}, ClipCase{"H264NoBFrames", "libx264", 0, {}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
