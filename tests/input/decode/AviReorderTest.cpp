#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/CountInputFrames.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

Raster Source(int i) { return test::ScenePicture(kWidth, kHeight, 3 * i, i); }

struct WriterCase {
  const char* name;
  const char* encoder;
  int bFrames;
  int gop;
  std::vector<std::pair<const char*, const char*>> options = {};
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class AviReorderTest : public testing::TestWithParam<WriterCase> {};

// Frames come out under their own numbers whatever the encoder held back:
// each is FFmpeg's picture of that number, and of the pictures written the
// nearest to its own.
TEST_P(AviReorderTest, FramesKeepTheirNumbers) {
  const WriterCase& c = GetParam();
  if (!test::EncoderAvailable(c.encoder)) GTEST_SKIP() << "no " << c.encoder << " encoder";
  constexpr int kWritten = 24;
  test::TempDir dir;
  const auto file = dir / "clip.avi";
  ASSERT_TRUE(test::WriteMedia(file,
                               {.muxer = "avi",
                                .encoder = c.encoder,
                                .frames = kWritten,
                                .width = kWidth,
                                .height = kHeight,
                                .gop = c.gop,
                                .bFrames = c.bFrames,
                                .options = c.options},
                               Source));
  const auto reference = test::FfmpegPictures(file);
  ASSERT_TRUE(reference);
  const auto frames = static_cast<int>(reference->size());
  EXPECT_EQ(CountInputFrames(file), frames);

  TLead ours;
  const DecodedBlock block = ReadAviFrames(ours, file, 1, 100);
  ASSERT_EQ(block.frames, frames) << "status " << block.status << " cause " << block.cause;
  for (int i = 0; i < frames; ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    const Raster& picture = ours.BitmapListItem(i);
    EXPECT_EQ(test::Psnr(picture, (*reference)[static_cast<std::size_t>(i)]), 99);
    // FFmpeg's Xvid writer loses the B-frames it holds when the stream ends,
    // so the last frame may show a later picture.
    if (i + 1 == frames) continue;
    const double own = test::Psnr(picture, Source(i));
    if (i > 0) {
      EXPECT_GT(own, test::Psnr(picture, Source(i - 1)));
    }
    EXPECT_GT(own, test::Psnr(picture, Source(i + 1)));
  }
  // A block of its own from anywhere gives the same pictures: a jump to
  // either side of a key frame, or onto it.
  for (const int first : {2, c.gop - 1, c.gop, c.gop + 1, c.gop + 2, frames - 3}) {
    TLead middle;
    const int expected = std::min(5, frames - first + 1);
    ASSERT_EQ(ReadAviFrames(middle, file, first, 5).frames, expected) << "jump to " << first;
    for (int i = 0; i < expected; ++i) {
      EXPECT_EQ(test::Psnr(middle.BitmapListItem(i), ours.BitmapListItem(first - 1 + i)), 99)
          << "jump to " << first << ", frame " << first + i;
    }
  }
}

// Xvid packs each B-frame behind the frame it follows in stored order, as
// DivX and Xvid cameras and rippers write them; libavcodec's own MPEG-4
// and H.264 store them apart.
INSTANTIATE_TEST_SUITE_P(
    Writers, AviReorderTest,
    testing::Values(WriterCase{"XvidPackedTwoBFrames", "libxvid", 2, 12},
                    WriterCase{"XvidPackedOneBFrame", "libxvid", 1, 12},
                    WriterCase{"XvidPackedShortGops", "libxvid", 2, 5},
                    WriterCase{"XvidNoBFrames", "libxvid", 0, 12},
                    WriterCase{"Mpeg4TwoBFrames", "mpeg4", 2, 12},
                    WriterCase{"H264TwoBFrames", "libx264", 2, 12},
                    WriterCase{
                        "H264OpenGops", "libx264", 3, 8, {{"x264-params", "open-gop=1:b-adapt=0"}}},
                    WriterCase{"Mpeg4ShortGops", "mpeg4", 2, 6}),
    [](const testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
