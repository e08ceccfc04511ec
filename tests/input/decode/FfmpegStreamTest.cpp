// Blocks read one after the other from a stream kept open are the frames
// and delays that loading each block on its own gives; a stopped read gives
// nothing and leaves the stream to start afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stop_token>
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
constexpr int kFrames = 60;
constexpr int kGop = 24;
// Seven divides neither 24 nor 60, so block starts drift against the key frame spacing and the
// last block is short: the starts run 1, 8, 15 up to 57, and the block from 57 has four frames.
constexpr int kBlock = 7;

struct ClipCase {
  const char* name;
  const char* encoder;
  int bFrames;
  std::vector<std::pair<const char*, const char*>> options;
};

// GoogleTest finds this by argument-dependent lookup and shows the name where it prints the
// parameter.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class FfmpegStreamTest : public testing::TestWithParam<ClipCase> {
 protected:
  // A skip or a failed assertion here returns early, and GoogleTest then leaves out the test body,
  // so the tests can rely on the clip and its reference frames.
  void SetUp() override {
    const ClipCase& c = GetParam();
    if (!test::EncoderAvailable(c.encoder)) GTEST_SKIP() << "no " << c.encoder << " encoder";
    file_ = dir_ / "clip.mp4";
    ASSERT_TRUE(
        test::WriteMedia(file_,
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
    const auto reference = test::FfmpegPictures(file_);
    ASSERT_TRUE(reference);
    // ExpectBlock indexes the reference up to kFrames - 1 without a check of its own.
    ASSERT_EQ(reference->size(), static_cast<std::size_t>(kFrames));
    reference_ = *reference;
  }

  // The block from 1-based `first` is FFmpeg's frames there, with the
  // delays a load of the block alone gives.
  void ExpectBlock(const TLead& block, int first) const {
    // From frame 50 this is min(7, 11) = 7; from frame 57 it is min(7, 4) = 4.
    const int expected = std::min(kBlock, kFrames - first + 1);
    ASSERT_EQ(block.BitmapListCount(), expected);
    for (int i = 0; i < expected; ++i) {
      EXPECT_EQ(
          test::Psnr(block.BitmapListItem(i), reference_[static_cast<std::size_t>(first - 1 + i)]),
          99)
          << "frame " << first + i;
    }
    // The reference pictures carry no delays, so those are compared with a separate load that
    // shares nothing with the open stream.
    TLead alone;
    ASSERT_EQ(FfmpegLoad(alone, file_, first, kBlock), kFfmpegOk);
    EXPECT_EQ(block.BitmapDelay, alone.BitmapDelay);
    EXPECT_EQ(block.BitmapDelays, alone.BitmapDelays);
  }

  test::TempDir dir_;
  std::filesystem::path file_;
  std::vector<Raster> reference_;
};

TEST_P(FfmpegStreamTest, BlocksReadOnAreTheFramesOfEachBlock) {
  FfmpegStream stream(file_);
  TLead block;
  for (int first = 1; first <= kFrames; first += kBlock) {
    SCOPED_TRACE(testing::Message() << "block from " << first);
    ASSERT_EQ(stream.Read(block, first, kBlock), kFfmpegOk);
    ExpectBlock(block, first);
  }
  // The block still holds the last frames read, so this also checks that a read past the end
  // empties it.
  EXPECT_EQ(stream.Read(block, kFrames + 1, kBlock), kFfmpegNoFrame);
  EXPECT_FALSE(block.HasBitmap());
}

// Backwards, past a key frame and back to the start: each starts afresh.
TEST_P(FfmpegStreamTest, BlocksElsewhereStartAfresh) {
  FfmpegStream stream(file_);
  TLead block;
  // The starts are 30, 1, 49, 56 and 10. Only 56 goes on where the block before it ended, at 55;
  // it is cut to five frames by the end of the clip.
  for (const int first : {30, 1, 2 * kGop + 1, 2 * kGop + 1 + kBlock, 10}) {
    SCOPED_TRACE(testing::Message() << "block from " << first);
    ASSERT_EQ(stream.Read(block, first, kBlock), kFfmpegOk);
    ExpectBlock(block, first);
  }
}

TEST_P(FfmpegStreamTest, AStoppedReadGivesNothingAndTheNextStartsAfresh) {
  FfmpegStream stream(file_);
  TLead block;
  // Leaves the stream open with frame 8 next, so the stop meets a read that would go on.
  ASSERT_EQ(stream.Read(block, 1, kBlock), kFfmpegOk);
  std::stop_source stop;
  // Requested before the read begins, so the result does not depend on timing.
  stop.request_stop();
  EXPECT_EQ(stream.Read(block, 1 + kBlock, kBlock, stop.get_token()), kFfmpegStopped);
  EXPECT_FALSE(block.HasBitmap());
  // Asks for the same block again: a position left over from the stopped read would show as
  // shifted frames.
  ASSERT_EQ(stream.Read(block, 1 + kBlock, kBlock), kFfmpegOk);
  ExpectBlock(block, 1 + kBlock);
}

// With scenecut=0 the encoders add no key frames at scene changes, so kGop sets their spacing. The
// names returned at the end become part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Clips, FfmpegStreamTest,
    testing::Values(ClipCase{"H264", "libx264", 2, {{"x264-params", "b-adapt=0:scenecut=0"}}},
                    ClipCase{"HevcOpenGops",
                             "libx265",
                             3,
                             {{"x265-params", "log-level=none:open-gop=1:b-adapt=0:scenecut=0"}}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
