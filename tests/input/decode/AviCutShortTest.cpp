#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviFile.h"
#include "input/decode/CountInputFrames.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct CutCase {
  const char* name;
  const char* encoder;
  // Our own decoder reads the stream, rounding apart from FFmpeg's.
  bool ownDecoder;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class AviCutShortTest : public testing::TestWithParam<CutCase> {};

// A camera that loses power leaves its AVI without the index it writes last,
// its sizes still those of the whole recording, the last chunk half written.
// The frames are those whole chunks hold, each as FFmpeg decodes it, and
// the count is theirs, not the header's.
TEST_P(AviCutShortTest, HoldsTheFramesOfItsWholeChunks) {
  const CutCase& c = GetParam();
  if (!test::EncoderAvailable(c.encoder)) GTEST_SKIP() << "no " << c.encoder << " encoder";
  constexpr int kWritten = 30;
  constexpr int kWhole = 18;
  test::TempDir dir;
  const auto whole = dir / "whole.avi";
  ASSERT_TRUE(test::WriteMedia(
      whole, {.muxer = "avi", .encoder = c.encoder, .frames = kWritten, .width = 64, .height = 48},
      [](int i) { return test::ScenePicture(64, 48, 2 * i, i); }));
  AviChunk cutIn;
  {
    FileRandomAccess source;
    ASSERT_TRUE(source.Open(whole));
    AviFile avi;
    ASSERT_EQ(avi.Open(source), kAviOk);
    ASSERT_EQ(avi.Length(0), static_cast<std::uint32_t>(kWritten));
    ASSERT_EQ(avi.FrameChunk(0, kWhole, cutIn), kAviOk);
  }
  std::ifstream in(whole, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  bytes.resize(cutIn.offset + cutIn.size / 2);
  const auto cut = dir / "cut.avi";
  std::ofstream(cut, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  EXPECT_EQ(CountInputFrames(cut), kWhole);
  TLead ours;
  const DecodedBlock block = ReadAviFrames(ours, cut, 1, 100);
  ASSERT_EQ(block.frames, kWhole) << "status " << block.status << " cause " << block.cause;
  // FFmpeg may also show what the half chunk holds.
  const auto reference = test::FfmpegPictures(cut);
  ASSERT_TRUE(reference);
  ASSERT_GE(reference->size(), static_cast<std::size_t>(kWhole));
  for (int i = 0; i < kWhole; ++i) {
    const double psnr =
        test::Psnr(ours.BitmapListItem(i), (*reference)[static_cast<std::size_t>(i)]);
    if (c.ownDecoder) {
      EXPECT_GE(psnr, 40) << "frame " << i;
    } else {
      EXPECT_EQ(psnr, 99) << "frame " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Codecs, AviCutShortTest,
                         testing::Values(CutCase{"MotionJpeg", "mjpeg", true},
                                         CutCase{"Mpeg4", "mpeg4", false},
                                         CutCase{"HuffYuv", "huffyuv", false}),
                         [](const testing::TestParamInfo<CutCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace dw
