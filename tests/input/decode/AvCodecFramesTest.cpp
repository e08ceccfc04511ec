/*
 * Writes short AVI clips whose frames each carry their own index as a painted level, reads them
 * back in blocks through ReadAviFrames, and compares the indexes found with those expected. Frame
 * numbers passed to ReadAviFrames count from 1, painted indexes from 0, so a block from frame 6
 * starts with index 5. The parameterized tests cover single clips for several codecs, AviBlocks
 * covers a series of reads that depend on one another, and the last test compares exact pixels.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviStatus.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// Keeps the order of the list, so a lost, repeated or swapped frame shows up as a difference from
// the expected Range.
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

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class AvCodecFramesTest : public testing::TestWithParam<CodecCase> {
 protected:
  static constexpr int kFrames = 12;

  // A missing encoder skips the test, since FFmpeg builds differ in what they include, but an
  // encoder that is there and fails to write the clip is an error.
  void SetUp() override {
    const CodecCase& c = GetParam();
    if (!test::EncoderAvailable(c.encoder)) GTEST_SKIP() << "no " << c.encoder << " encoder";
    test::MediaRecipe written;
    written.muxer = "avi";
    written.encoder = c.encoder;
    written.frames = kFrames;
    written.gop = c.gop;
    written.bFrames = c.bFrames;
    ASSERT_TRUE(test::WriteMedia(file_, written));
  }

  // Must stay above file_, whose initializer uses it: members are initialized in the order of
  // their declaration.
  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / "clip.avi";
};

TEST_P(AvCodecFramesTest, EveryFrameInDisplayOrder) {
  TLead target;
  ASSERT_EQ(ReadAviFrames(target, file_, 1, 100).frames, kFrames);
  EXPECT_EQ(PaintedIndexes(target), Range(0, kFrames));
  EXPECT_EQ(target.BitmapDelay, 40);
}

// A block that starts between key frames decodes from the key frame before
// it, and one that ends before a reordering decoder lets its last frame out
// still gets it.
TEST_P(AvCodecFramesTest, BlocksBetweenKeyFrames) {
  // The same target takes both reads, and the second leaves only its own pictures in the list.
  // That read asks for 100 frames from the 11th of 12 and gets the 2 that remain.
  TLead target;
  ASSERT_EQ(ReadAviFrames(target, file_, 6, 4).frames, 4);
  EXPECT_EQ(PaintedIndexes(target), Range(5, 9));
  ASSERT_EQ(ReadAviFrames(target, file_, 11, 100).frames, 2);
  EXPECT_EQ(PaintedIndexes(target), Range(10, 12));
}

// B-frames are stored after the later frame they refer to, so the third case is the one where
// decoding order and display order differ.
INSTANTIATE_TEST_SUITE_P(Codecs, AvCodecFramesTest,
                         testing::Values(CodecCase{"Ffv1", "ffv1", 4, 0},
                                         CodecCase{"Mpeg4", "mpeg4", 4, 0},
                                         CodecCase{"Mpeg4WithBFrames", "mpeg4", 5, 2}),
                         [](const testing::TestParamInfo<CodecCase>& info) {
                           return info.param.name;
                         });

// The input store reads a video block after block; the decoder goes on
// where the last block ended, whatever the codec, and only for the same,
// unchanged file.
TEST(AviBlocks, EachBlockGoesOnWhereTheLastEnded) {
  for (const int bFrames : {0, 2}) {
    SCOPED_TRACE(bFrames);
    test::TempDir dir;
    const auto file = dir / "clip.avi";
    const auto other = dir / "other.avi";
    ASSERT_TRUE(test::WriteMedia(
        file, {.muxer = "avi", .encoder = "mpeg4", .frames = 16, .gop = 5, .bFrames = bFrames}));
    ASSERT_TRUE(test::WriteMedia(
        other, {.muxer = "avi", .encoder = "mpeg4", .frames = 6, .gop = 5, .bFrames = bFrames}));
    TLead target;
    struct Read {
      const std::filesystem::path* file;
      int first;
      int count;
      std::vector<int> expected;
    };
    // The fifth read goes on from the fourth, which had jumped back. After the other file, the
    // read from 11 asks for 9 frames but gets indexes 10 to 15, the last of 16. A first frame of 0
    // reads as 1 does.
    const Read reads[] = {
        {&file, 1, 4, Range(0, 4)},    {&file, 5, 4, Range(4, 8)},
        {&file, 9, 3, Range(8, 11)},   {&file, 5, 2, Range(4, 6)},   // back again
        {&file, 7, 4, Range(6, 10)},   {&other, 1, 2, Range(0, 2)},  // another file between
        {&file, 11, 9, Range(10, 16)}, {&file, 0, 2, Range(0, 2)},
    };
    for (const Read& read : reads) {
      SCOPED_TRACE(read.first);
      EXPECT_EQ(ReadAviFrames(target, *read.file, read.first, read.count).frames,
                static_cast<int>(read.expected.size()));
      EXPECT_EQ(PaintedIndexes(target), read.expected);
    }

    // A file written anew under the same name is read anew.
    ASSERT_EQ(ReadAviFrames(target, file, 1, 4).frames, 4);
    // The new clip has 4 frames, and the read before ended at frame 4. A decoder still holding the
    // old clip would go on to deliver its frame 5, so getting no frame proves that the change was
    // noticed. The failed read also empties the list that the earlier one filled.
    ASSERT_TRUE(test::WriteMedia(
        file, {.muxer = "avi", .encoder = "mpeg4", .frames = 4, .gop = 5, .bFrames = bFrames}));
    const DecodedBlock pastTheEnd = ReadAviFrames(target, file, 5, 4);
    EXPECT_EQ(pastTheEnd.frames, 0);
    EXPECT_EQ(pastTheEnd.status, kBlockAviFailed);
    EXPECT_EQ(pastTheEnd.cause, kAviNoFrame);
    EXPECT_EQ(target.BitmapListCount(), 0);
  }
}

TEST(AvCodecLosslessTest, Ffv1FramesAreExact) {
  if (!test::EncoderAvailable("ffv1")) GTEST_SKIP() << "no ffv1 encoder";
  test::TempDir dir;
  // Encoder and picture size are not set here and come from the defaults of MediaRecipe.
  test::MediaRecipe written;
  written.muxer = "avi";
  written.frames = 3;
  ASSERT_TRUE(test::WriteMedia(dir / "clip.avi", written));
  TLead target;
  ASSERT_EQ(ReadAviFrames(target, dir / "clip.avi", 1, 100).frames, 3);
  for (int i = 0; i < 3; ++i) {
    const Raster& picture = target.BitmapListItem(i);
    // The loops below run over the picture's own size, so without these checks an empty picture
    // would pass with no pixel compared.
    ASSERT_EQ(picture.Width(), written.width);
    ASSERT_EQ(picture.Height(), written.height);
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
