/*
 * Reads blocks of frames from small AVIs into a TLead and checks the pictures, the delays and the
 * reported status. A test describes its streams in a layout, MakeAvi turns that into bytes, and
 * ReadAviFrames reads them from memory or from a file. Since each frame is a flat grey of its own
 * level, a list of levels tells which frames arrived and in what order. Some tests fill the target
 * beforehand to see what a failed read leaves in it, and others read block after block to see what
 * carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviStatus.h"
#include "input/decode/MemoryRandomAccess.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/AviFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// The fixture's default picture is 4 x 2 at 24 bits, 24 bytes a frame; frame
// i of test::VideoStream is then a flat grey of level i + 1.
std::vector<int> Levels(const TLead& lead) {
  // One pixel is enough for a flat picture. An empty one gives -1, which no grey level can be.
  std::vector<int> levels;
  for (int i = 0; i < lead.BitmapListCount(); ++i) {
    const Raster& picture = lead.BitmapListItem(i);
    levels.push_back(picture.Empty() ? -1 : picture.At(0, 0).r);
  }
  return levels;
}

// The bytes are a named local so that they outlive the source built over them; the results leave
// through the target and the returned block.
DecodedBlock Read(TLead& target, const test::AviLayout& written, int first, int count) {
  const std::vector<std::uint8_t> bytes = test::MakeAvi(written).bytes;
  MemoryRandomAccess source(bytes);
  return ReadAviFrames(target, source, first, count);
}

test::AviLayout OneStream(test::AviStreamLayout stream) {
  test::AviLayout written;
  written.streams.push_back(std::move(stream));
  return written;
}

void WriteAvi(const std::filesystem::path& file, const test::AviLayout& written) {
  const std::vector<std::uint8_t> bytes = test::MakeAvi(written).bytes;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Frames count from 1, and count is the most to read, not a promise. The defaults stand for
// success, so only the failing cases spell out a status.
struct BlockCase {
  const char* name;
  int first;
  int count;
  std::vector<int> levels;
  int status = kBlockOk;
  int cause = 0;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class AviBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(AviBlockTest, ReadsTheFramesOfTheBlock) {
  const BlockCase& c = GetParam();
  TLead target;
  // A picture is put in beforehand, so one left over from before the read would show in the
  // levels.
  target.SetBitmap(Raster(2, 2, 24));
  const DecodedBlock block = Read(target, OneStream(test::VideoStream(5)), c.first, c.count);
  EXPECT_EQ(block.frames, static_cast<int>(c.levels.size()));
  EXPECT_EQ(block.status, c.status);
  EXPECT_EQ(block.cause, c.cause);
  // The control's earlier picture goes even when nothing is read.
  EXPECT_EQ(Levels(target), c.levels);
}

// A block that starts inside the clip and runs past its end succeeds with what is there: 10 frames
// from frame 5 of 5 give one. A start past the end is an AVI failure with a cause, while a count
// of zero has a status of its own and no cause.
INSTANTIATE_TEST_SUITE_P(
    Blocks, AviBlockTest,
    testing::Values(BlockCase{"Whole", 1, 100, {1, 2, 3, 4, 5}},
                    BlockCase{"FirstZeroReadsFromTheStart", 0, 2, {1, 2}},
                    BlockCase{"NegativeFirstReadsFromTheStart", -3, 1, {1}},
                    BlockCase{"Middle", 3, 2, {3, 4}}, BlockCase{"RunsOutAtTheEnd", 5, 10, {5}},
                    BlockCase{"PastTheEndReadsNothing", 6, 10, {}, kBlockAviFailed, kAviNoFrame},
                    BlockCase{"CountZeroReadsNothing", 1, 0, {}, kBlockNoCount}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST(AviBlockStartTest, FramesCountFromTheStreamStart) {
  test::AviStreamLayout stream = test::VideoStream(4);
  // A start of 5 does not shift the numbering: frame 1 is still the first one stored.
  stream.start = 5;
  TLead target;
  EXPECT_EQ(Read(target, OneStream(stream), 1, 2).frames, 2);
  EXPECT_EQ(Levels(target), (std::vector<int>{1, 2}));
}

TEST(AviStreamPriorityTest, TheLowerPriorityStreamIsRead) {
  test::AviLayout written;
  written.streams.push_back(test::VideoStream(2, 24, 3));
  test::AviStreamLayout second = test::VideoStream(3, 24, 1);
  // Adding 100 keeps the two streams apart: this one shows 101 to 103, the other 1 and 2.
  for (auto& frame : second.frames) frame.assign(frame.size(), frame[0] + 100);
  written.streams.push_back(second);
  TLead target;
  EXPECT_EQ(Read(target, written, 1, 100).frames, 3);
  EXPECT_EQ(Levels(target), (std::vector<int>{101, 102, 103}));
  // Equal priorities keep the first.
  written.streams[1].priority = 3;
  // The target still holds the three pictures of the read before; they are replaced, not added to.
  EXPECT_EQ(Read(target, written, 1, 100).frames, 2);
  EXPECT_EQ(Levels(target), (std::vector<int>{1, 2}));
}

// scale x 1000 / rate rounded to the millisecond.
TEST(AviFrameDelayTest, IsScaleTimesThousandOverRate) {
  struct DelayCase {
    std::uint32_t scale;
    std::uint32_t rate;
    int delay;
  };
  // No row expects 77 as a computed delay, so finding it after the read means the delay was not
  // touched, as with a rate of 0.
  const int kUnset = 77;
  // For 1001/60000 the delay is 16.68 ms, rounded to 17; 2/3 gives 666.67, rounded to 667. A scale
  // of 0 gives 0, and a result too large for an int stops at the largest int.
  for (const DelayCase& c :
       {DelayCase{1, 30, 33}, DelayCase{1001, 30000, 33}, DelayCase{1, 25, 40},
        DelayCase{1001, 60000, 17}, DelayCase{1001, 24000, 42}, DelayCase{1, 240, 4},
        DelayCase{2, 3, 667}, DelayCase{0, 30, 0}, DelayCase{1, 0, kUnset},
        // scale x 1000 needs more than 32 bits.
        DelayCase{0xFFFFFFFFU, 1, std::numeric_limits<int>::max()}}) {
    test::AviStreamLayout stream = test::VideoStream(2);
    stream.scale = c.scale;
    stream.rate = c.rate;
    TLead target;
    target.BitmapDelay = kUnset;
    EXPECT_EQ(Read(target, OneStream(stream), 1, 100).frames, 2);
    EXPECT_EQ(target.BitmapDelay, c.delay) << c.scale << "/" << c.rate;
  }
}

struct MinuteCase {
  std::uint32_t scale;
  std::uint32_t rate;
  int frames;
};

// Played window after window, each frame for its own delay, a minute of
// video takes a minute: each frame lasts until the next one's start
// rounded, and the rounding carries from one window to the next.
TEST(AviFrameDelayTest, AMinuteOfVideoPlaysForAMinute) {
  // The frame counts make about a minute each: 3596 x 1001 / 60000 is 59.993 s. A fixed 17 ms a
  // frame would come to 61.132 s, more than a second too long, and a fixed 4 ms at 240 frames a
  // second would end 2.4 s early.
  for (const MinuteCase& c : {MinuteCase{1001, 60000, 3596}, MinuteCase{1001, 24000, 1439},
                              MinuteCase{1, 240, 14400}, MinuteCase{1, 25, 1500}}) {
    SCOPED_TRACE(std::to_string(c.rate) + "/" + std::to_string(c.scale));
    test::AviStreamLayout stream = test::VideoStream(static_cast<std::size_t>(c.frames));
    stream.scale = c.scale;
    stream.rate = c.rate;
    const std::vector<std::uint8_t> bytes = test::MakeAvi(OneStream(stream)).bytes;
    MemoryRandomAccess source(bytes);
    std::int64_t played = 0;
    // Each window gets a new target, so the carried rounding cannot come from the control. The
    // last window may hold fewer than 100 frames.
    for (int first = 1; first <= c.frames; first += 100) {
      TLead target;
      ASSERT_GT(ReadAviFrames(target, source, first, 100).frames, 0);
      for (int i = 0; i < target.BitmapListCount(); ++i) {
        // When the list of delays is empty, the single delay holds for each frame of the window.
        played += target.BitmapDelays.empty() ? target.BitmapDelay : target.BitmapDelays[i];
      }
    }
    // When each delay is the gap between two rounded start times, the sum shrinks to the rounded
    // end less the start, so at most half a millisecond is lost however many frames there are.
    const double exact = 1000.0 * c.frames * c.scale / c.rate;
    EXPECT_LE(std::abs(static_cast<double>(played) - exact), 0.5);
  }
}

TEST(AviFrameDelayTest, IsLeftAloneWhenNothingIsRead) {
  // Frame 3 of a two-frame stream lies past the end, so nothing is read and the delay set
  // beforehand stays.
  test::AviStreamLayout stream = test::VideoStream(2);
  TLead target;
  target.BitmapDelay = 77;
  EXPECT_EQ(Read(target, OneStream(stream), 3, 100).frames, 0);
  EXPECT_EQ(target.BitmapDelay, 77);
}

// The size of coded is the number of frames in the stream. Coded frames start at level 1, so 0 can
// only be black.
struct DroppedCase {
  const char* name;
  std::vector<bool> coded;  // false: a dropped (empty) frame
  int first;
  std::vector<int> levels;  // 0: black
};

void PrintTo(const DroppedCase& c, std::ostream* os) { *os << c.name; }

class AviDroppedFrameTest : public testing::TestWithParam<DroppedCase> {};

TEST_P(AviDroppedFrameTest, RepeatsThePictureBefore) {
  const DroppedCase& c = GetParam();
  test::AviStreamLayout stream = test::VideoStream(c.coded.size());
  for (std::size_t i = 0; i < c.coded.size(); ++i) {
    // The frame keeps its place with no data, so those after it keep their numbers and levels:
    // with frames 2 and 3 dropped, the fourth still shows 4.
    if (!c.coded[i]) stream.frames[i].clear();
  }
  TLead target;
  EXPECT_EQ(Read(target, OneStream(stream), c.first, 100).frames,
            static_cast<int>(c.levels.size()));
  EXPECT_EQ(Levels(target), c.levels);
}

// Dropped frames count as frames read. In AtTheEnd the block is the dropped frame 2 alone, and it
// shows the 1 of the frame before it.
INSTANTIATE_TEST_SUITE_P(
    Dropped, AviDroppedFrameTest,
    testing::Values(DroppedCase{"Inside", {true, false, false, true}, 1, {1, 1, 1, 4}},
                    // The picture before the block is decoded to repeat it.
                    DroppedCase{"AtTheBlockStart", {true, true, false, true}, 3, {2, 4}},
                    DroppedCase{"WithNothingBeforeIsBlack", {false, true}, 1, {0, 2}},
                    DroppedCase{"AtTheEnd", {true, false}, 2, {1}}),
    [](const testing::TestParamInfo<DroppedCase>& info) { return info.param.name; });

TEST(AviFileTest, AMissingFileLeavesTheControlAlone) {
  test::TempDir dir;
  TLead target;
  target.SetBitmap(Raster(2, 2, 24));
  const DecodedBlock block = ReadAviFrames(target, dir / "missing.avi", 1, 100);
  EXPECT_EQ(block.frames, 0);
  EXPECT_EQ(block.status, kBlockAviFailed);
  EXPECT_EQ(block.cause, kAviUnreadable);
  // The picture set before the read counts as a list of one, and it is still there.
  EXPECT_EQ(target.BitmapListCount(), 1);
}

// Here the file can be read but is no AVI, and the control ends up empty, unlike with a missing
// file.
TEST(AviFileTest, AFileThatIsNoAviEmptiesTheControl) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "not.avi";
  std::ofstream(file) << "plain text, no RIFF form";
  TLead target;
  target.SetBitmap(Raster(2, 2, 24));
  const DecodedBlock block = ReadAviFrames(target, file, 1, 100);
  EXPECT_EQ(block.frames, 0);
  EXPECT_EQ(block.status, kBlockAviFailed);
  EXPECT_EQ(block.cause, kAviNotAvi);
  EXPECT_EQ(target.BitmapListCount(), 0);
}

TEST(AviFileTest, ReadsFromAFile) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "clip.avi";
  WriteAvi(file, OneStream(test::VideoStream(3)));
  TLead target;
  EXPECT_EQ(ReadAviFrames(target, file, 2, 100).frames, 2);
  EXPECT_EQ(Levels(target), (std::vector<int>{2, 3}));
}

// Blocks read one after the other go on with the same decoder; a dropped
// frame that starts a block still repeats the last picture of the block
// before.
TEST(AviFileTest, ADroppedFrameStartingTheNextBlockRepeatsTheLastPicture) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "clip.avi";
  test::AviStreamLayout stream = test::VideoStream(5);
  // Index 2 is frame 3, where the second block starts. It and frame 4 both have to show level 2,
  // which was decoded for the first block.
  stream.frames[2].clear();
  stream.frames[3].clear();
  WriteAvi(file, OneStream(stream));
  TLead target;
  ASSERT_EQ(ReadAviFrames(target, file, 1, 2).frames, 2);
  EXPECT_EQ(Levels(target), (std::vector<int>{1, 2}));
  ASSERT_EQ(ReadAviFrames(target, file, 3, 3).frames, 3);
  EXPECT_EQ(Levels(target), (std::vector<int>{2, 2, 5}));
}

}  // namespace
}  // namespace dw
