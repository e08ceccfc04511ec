#include <gtest/gtest.h>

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

std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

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
    const Read reads[] = {
        {&file, 1, 4, Range(0, 4)},    {&file, 5, 4, Range(4, 8)},
        {&file, 9, 3, Range(8, 11)},   {&file, 5, 2, Range(4, 6)},   // back again
        {&file, 7, 4, Range(6, 10)},   {&other, 1, 2, Range(0, 2)},  // another file between
        {&file, 11, 9, Range(10, 16)}, {&file, 0, 2, Range(0, 2)},
    };
    for (const Read& read : reads) {
      SCOPED_TRACE(read.first);
      EXPECT_EQ(ReadAviFrames(target, *read.file, read.first, read.count),
                static_cast<int>(read.expected.size()));
      EXPECT_EQ(PaintedIndexes(target), read.expected);
    }

    // A file written anew under the same name is read anew.
    ASSERT_EQ(ReadAviFrames(target, file, 1, 4), 4);
    ASSERT_TRUE(test::WriteMedia(
        file, {.muxer = "avi", .encoder = "mpeg4", .frames = 4, .gop = 5, .bFrames = bFrames}));
    EXPECT_EQ(ReadAviFrames(target, file, 5, 4), 0);
    EXPECT_EQ(target.BitmapListCount(), 0);
  }
}

}  // namespace
}  // namespace dw
