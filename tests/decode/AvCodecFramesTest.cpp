/*
 * Writes short AVI clips with FFmpeg encoders and reads them back through ReadAviFrames in whole
 * and in blocks. Frames are painted so that their index can be recovered from the decoded picture,
 * which lets the tests compare order and position even after lossy coding. Encoders that are not
 * available lead to a skip, not a failure.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

std::vector<int> PaintedIndexes(const TLead& lead) {
  std::vector<int> indexes;
  for (int i = 0; i < lead.BitmapListCount(); ++i) {
    indexes.push_back(test::PaintedIndex(lead.BitmapListItem(i)));
  }
  return indexes;
}

// The end is left out: Range(5, 9) is 5, 6, 7, 8.
std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

struct CodecCase {
  const char* name;
  const char* encoder;
  int gop;
  int bFrames;
};

// GoogleTest finds this by its name and prints the case with it instead of the raw bytes of the
// struct.
void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class AvCodecFramesTest : public testing::TestWithParam<CodecCase> {
 protected:
  static constexpr int kFrames = 12;

  void SetUp() override {
    const CodecCase& c = GetParam();
    // A skip in SetUp also keeps the test body from running, so no test reads a clip that was not
    // written.
    if (!test::EncoderAvailable(c.encoder)) GTEST_SKIP() << "no " << c.encoder << " encoder";
    test::MediaRecipe written;
    written.muxer = "avi";
    written.encoder = c.encoder;
    written.frames = kFrames;
    written.gop = c.gop;
    written.bFrames = c.bFrames;
    ASSERT_TRUE(test::WriteMedia(file_, written));
  }

  // The directory must be declared before the path, whose initializer uses it.
  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / "clip.avi";
};

TEST_P(AvCodecFramesTest, EveryFrameInDisplayOrder) {
  TLead target;
  // Asking for 100 frames is no error; the result is the number there are.
  ASSERT_EQ(ReadAviFrames(target, file_, 1, 100), kFrames);
  EXPECT_EQ(PaintedIndexes(target), Range(0, kFrames));
  EXPECT_EQ(target.BitmapDelay, 40);
}

// A block that starts between key frames decodes from the key frame before
// it, and one that ends before a reordering decoder lets its last frame out
// still gets it.
TEST_P(AvCodecFramesTest, BlocksBetweenKeyFrames) {
  TLead target;
  // First frames count from 1 and painted indexes from 0, so 4 frames from 6 are the indexes 5 to
  // 8. With a key frame every 4 frames, index 5 needs the one at 4 decoded first.
  ASSERT_EQ(ReadAviFrames(target, file_, 6, 4), 4);
  EXPECT_EQ(PaintedIndexes(target), Range(5, 9));
  // Frames 11 and 12 are all that remain, and they replace the earlier block in the list.
  ASSERT_EQ(ReadAviFrames(target, file_, 11, 100), 2);
  EXPECT_EQ(PaintedIndexes(target), Range(10, 12));
}

INSTANTIATE_TEST_SUITE_P(Codecs, AvCodecFramesTest,
                         testing::Values(CodecCase{"Ffv1", "ffv1", 4, 0},
                                         CodecCase{"Mpeg4", "mpeg4", 4, 0},
                                         CodecCase{"Mpeg4WithBFrames", "mpeg4", 5, 2}),
                         [](const testing::TestParamInfo<CodecCase>& info) {
                           // The name becomes part of the test's name, so it may hold only letters
                           // and digits.
                           return info.param.name;
                         });

TEST(AvCodecLosslessTest, Ffv1FramesAreExact) {
  if (!test::EncoderAvailable("ffv1")) GTEST_SKIP() << "no ffv1 encoder";
  test::TempDir dir;
  test::MediaRecipe written;
  written.muxer = "avi";
  written.frames = 3;
  ASSERT_TRUE(test::WriteMedia(dir / "clip.avi", written));
  TLead target;
  ASSERT_EQ(ReadAviFrames(target, dir / "clip.avi", 1, 100), 3);
  for (int i = 0; i < 3; ++i) {
    const Raster& picture = target.BitmapListItem(i);
    ASSERT_EQ(picture.Width(), written.width);
    ASSERT_EQ(picture.Height(), written.height);
    // A lossless codec must return the painted grey unchanged, so each pixel is compared exactly
    // and not by its nearest index.
    const auto level = static_cast<std::uint8_t>(test::PaintedLevel(i));
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        ASSERT_EQ(picture.At(x, y), (Rgb{level, level, level})) << "frame " << i;
      }
    }
  }
}

}  // namespace
}  // namespace dw
