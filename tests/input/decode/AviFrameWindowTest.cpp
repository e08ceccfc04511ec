/*
 * Checks AviFrameWindow, which opens a block of frames and decodes each one when asked, against
 * ReadAviFrames, which decodes the whole block at once. Open must come first: it sizes the
 * control's list with empty items and reports frames, status and cause as the whole read does;
 * Decode then fills one item. The tests compare the two on dropped and damaged chunks and on one
 * and several threads. Blocks are given by a first frame counted from 1 and a count, items from 0
 * within the block.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviFrameWindow.h"
#include "input/decode/AviStatus.h"
#include "input/decode/FrameStatus.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/FrameByFrameAvi.h"
#include "tests/support/PictureWorkers.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::FrameCodec;

// The frame numbers in avi.dropped and avi.damaged count from 0 over the whole stream, while first
// counts from 1. With readsWhole false neither way may give a frame.
struct WindowCase {
  const char* name;
  test::FrameByFrameAvi avi;
  int first;
  int count;
  bool readsWhole = true;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class AviFrameWindowTest : public testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no test goes on without its file.
    if (!test::WriteFrameByFrameAvi(file_, GetParam().avi)) GTEST_SKIP() << "no mjpeg encoder";
  }

  // Declared before file_, whose initializer uses it; members are initialized in the order of
  // declaration.
  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / "clip.avi";
};

// Every frame of the block, asked for from the last to the first so that a
// dropped frame comes before the picture it repeats, is the picture reading
// the block whole gives; a block that does not read whole is not opened,
// for the same cause.
TEST_P(AviFrameWindowTest, GivesTheFramesReadingTheBlockWholeGives) {
  const WindowCase& c = GetParam();
  TLead whole;
  // Both controls get the same delay beforehand, so whatever reading does to it, opening a window
  // has to do as well.
  whole.BitmapDelay = 7;
  const DecodedBlock read = ReadAviFrames(whole, file_, c.first, c.count);
  // Checked first, so that the comparison below cannot pass merely because both ways fail on a
  // case meant to read.
  ASSERT_EQ(read.frames > 0, c.readsWhole);

  TLead target;
  target.BitmapDelay = 7;
  // Gives the control one picture of its own, by which a failed Open can be seen to have left the
  // list alone.
  target.SetBitmap(Raster(3, 3, 24));
  AviFrameWindow window;
  const DecodedBlock opened = window.Open(target, file_, c.first, c.count);
  EXPECT_EQ(opened.frames, read.frames);
  EXPECT_EQ(opened.status, read.status);
  EXPECT_EQ(opened.cause, read.cause);
  if (read.frames == 0) {
    EXPECT_EQ(target.BitmapListCount(), 1) << "a window that does not open leaves the control";
    return;
  }
  ASSERT_EQ(target.BitmapListCount(), whole.BitmapListCount());
  EXPECT_EQ(target.BitmapDelay, whole.BitmapDelay);
  // Going down, a dropped frame finds the item it repeats still empty, so Decode has to look up
  // the earlier chunk itself instead of copying a neighbour.
  for (int item = target.BitmapListCount() - 1; item >= 0; --item) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(target.BitmapListItem(item).Empty()) << "decoded before it was asked for";
    EXPECT_EQ(window.Decode(target, item).frames, 1);
    EXPECT_EQ(target.BitmapListItem(item), whole.BitmapListItem(item));
  }
}

// On several threads, the block read whole and the window played through
// forwards and backwards, its next frames decoding ahead, give the pictures
// one thread gives; the control holds only the frames asked for.
TEST_P(AviFrameWindowTest, ThreadsGiveWhatOneThreadGives) {
  const WindowCase& c = GetParam();
  TLead oneThread;
  DecodedBlock read;
  DecodedBlock opened;
  {
    // The worker count holds as long as this object lives; the block ends it before several
    // workers are set up. It needs a name, since a temporary would be gone before the read.
    const test::PictureWorkers one(1);
    read = ReadAviFrames(oneThread, file_, c.first, c.count);
    TLead target;
    // The window is a temporary and ends with the statement: only the result of opening is
    // compared, no frame is decoded.
    opened = AviFrameWindow().Open(target, file_, c.first, c.count);
  }
  const test::PictureWorkers several(test::kSeveralWorkers);
  TLead whole;
  const DecodedBlock threaded = ReadAviFrames(whole, file_, c.first, c.count);
  EXPECT_EQ(threaded.frames, read.frames);
  EXPECT_EQ(threaded.status, read.status);
  EXPECT_EQ(threaded.cause, read.cause);
  TLead target;
  const DecodedBlock threadedOpen = AviFrameWindow().Open(target, file_, c.first, c.count);
  EXPECT_EQ(threadedOpen.frames, opened.frames);
  EXPECT_EQ(threadedOpen.status, opened.status);
  EXPECT_EQ(threadedOpen.cause, opened.cause);
  // Cases that do not read whole have no pictures to compare and end here, after their status and
  // cause have been checked.
  if (read.frames == 0) return;
  ASSERT_EQ(whole.BitmapListCount(), oneThread.BitmapListCount());
  for (int item = 0; item < whole.BitmapListCount(); ++item) {
    EXPECT_EQ(whole.BitmapListItem(item), oneThread.BitmapListItem(item)) << "item " << item;
  }
  // Each direction gets its own control and window, so every item starts empty and nothing decoded
  // in the first pass can help the second.
  for (const bool forwards : {true, false}) {
    SCOPED_TRACE(forwards ? "forwards" : "backwards");
    TLead target;
    AviFrameWindow window;
    ASSERT_EQ(window.Open(target, file_, c.first, c.count).frames, read.frames);
    const int frames = target.BitmapListCount();
    for (int k = 0; k < frames; ++k) {
      const int item = forwards ? k : frames - 1 - k;
      SCOPED_TRACE(item);
      ASSERT_EQ(window.Decode(target, item).frames, 1);
      EXPECT_EQ(target.BitmapListItem(item), oneThread.BitmapListItem(item));
      // The next frame may already be decoded on another thread, but the control must not hold it
      // yet. With five frames played backwards, k = 0 asks for item 4 and looks at item 3; at the
      // end next is -1 and is left out.
      const int next = forwards ? item + 1 : item - 1;
      if (next >= 0 && next < frames) {
        EXPECT_TRUE(target.BitmapListItem(next).Empty()) << "handed over before it was asked for";
      }
    }
  }
}

// A count of 100 is cut to the frames there are. In DamagedLeadIn the block starts at frame 6,
// index 5, which is dropped; index 4 is dropped too and 3 is damaged, so the picture comes from
// index 2, three chunks ahead of the block. In NoChunkUpToTheBlockEndDecodes indexes 0 to 3 are
// all dropped or damaged, so there is no picture to repeat.
INSTANTIATE_TEST_SUITE_P(
    Blocks, AviFrameWindowTest,
    testing::Values(
        WindowCase{"Dib", {.dropped = {0, 4, 5, 9}}, 1, 100},
        WindowCase{"DibBlockStartingOnDroppedFrames", {.dropped = {0, 4, 5, 9}}, 5, 3},
        WindowCase{"DibDroppedFromTheStreamStartAreBlack", {.dropped = {0, 1, 2}}, 2, 4},
        WindowCase{"DibStartingLate", {.dropped = {3}, .start = 5}, 3, 100},
        WindowCase{"Mjpeg", {.codec = FrameCodec::kMjpeg, .dropped = {3, 6, 7}}, 1, 100},
        WindowCase{"MjpegInTheMiddle", {.codec = FrameCodec::kMjpeg, .dropped = {3, 6, 7}}, 7, 4},
        WindowCase{"FfmpegMjpeg", {.codec = FrameCodec::kFfmpegMjpeg, .dropped = {5, 6}}, 6, 100},
        // Chunks that do not decode show the picture before them.
        WindowCase{"DibShortChunk", {.damaged = {7}}, 1, 100},
        WindowCase{"DibShortFirstChunkIsBlack", {.damaged = {0}}, 1, 100},
        WindowCase{"MjpegCutChunk", {.codec = FrameCodec::kMjpeg, .damaged = {8}}, 5, 100},
        WindowCase{"DamagedLeadIn",
                   {.codec = FrameCodec::kMjpeg, .dropped = {4, 5}, .damaged = {3}},
                   6,
                   2},
        // What does not read whole.
        WindowCase{"NoChunkDecodes", {.frames = 4, .damaged = {0, 1, 2, 3}}, 1, 100, false},
        WindowCase{"NoChunkUpToTheBlockEndDecodes",
                   {.codec = FrameCodec::kMjpeg, .dropped = {2}, .damaged = {0, 1, 3}},
                   2,
                   3,
                   false},
        WindowCase{"PastTheEnd", {}, 13, 5, false}, WindowCase{"CountZero", {}, 1, 0, false}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// A damaged chunk outside the block, and a block ending before it, are no
// concern of the block.
TEST(AviFrameWindowDamageTest, OnlyTheBlocksChunksCount) {
  test::TempDir dir;
  const auto file = dir / "clip.avi";
  ASSERT_TRUE(test::WriteFrameByFrameAvi(
      file, {.codec = FrameCodec::kMjpeg, .frames = 12, .dropped = {6}, .damaged = {2, 9}}));
  TLead target;
  AviFrameWindow window;
  // Frames 4 to 8 are indexes 3 to 7, between the damaged chunks 2 and 9. Index 3 is whole, so
  // nothing in the block reaches back to 2.
  EXPECT_EQ(window.Open(target, file, 4, 5).frames, 5);
  // Item 3 is index 6, the dropped frame, and shows the picture of index 5.
  EXPECT_EQ(window.Decode(target, 3).frames, 1);
  EXPECT_EQ(window.Decode(target, 5).frames, 0) << "an item past the block";
}

// Dropped frames with nothing before them are black at the header's size,
// which must be one a picture can have.
TEST(AviFrameWindowDamageTest, DroppedFramesOfNoPictureSizeDoNotOpen) {
  test::AviLayout written;
  written.width = 0;
  // Three chunks without data, so each frame is a dropped one and the black picture is the only
  // one possible.
  written.streams.push_back(test::VideoStream(3, 0));
  const std::vector<std::uint8_t> bytes = test::MakeAvi(written).bytes;
  test::TempDir dir;
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before it is read.
  std::ofstream(dir / "clip.avi", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  TLead whole;
  const DecodedBlock read = ReadAviFrames(whole, dir / "clip.avi", 1, 100);
  // Pins the cause itself; comparing only the two results would also pass if both failed for some
  // other reason.
  ASSERT_EQ(read.cause, kFrameBadSize);
  TLead target;
  AviFrameWindow window;
  const DecodedBlock opened = window.Open(target, dir / "clip.avi", 1, 100);
  EXPECT_EQ(opened.status, read.status);
  EXPECT_EQ(opened.cause, read.cause);
}

// MPEG-4 with key frames five apart and B-frames between cannot decode a frame from its chunk
// alone. Open answers with a status of its own, apart from a failure, and leaves the control's
// picture in place.
TEST(AviFrameWindowCodecTest, FramesThatDependOnEachOtherAreReadWhole) {
  if (!test::EncoderAvailable("mpeg4")) GTEST_SKIP() << "no mpeg4 encoder";
  test::TempDir dir;
  const auto file = dir / "clip.avi";
  ASSERT_TRUE(test::WriteMedia(
      file, {.muxer = "avi", .encoder = "mpeg4", .frames = 12, .gop = 5, .bFrames = 2}));
  TLead target;
  target.SetBitmap(Raster(3, 3, 24));
  AviFrameWindow window;
  const DecodedBlock opened = window.Open(target, file, 1, 100);
  EXPECT_EQ(opened.frames, 0);
  EXPECT_EQ(opened.status, kBlockWholeOnly);
  EXPECT_EQ(target.BitmapListCount(), 1);
}

TEST(AviFrameWindowFileTest, AMissingFileOrOneThatIsNoAviDoesNotOpen) {
  test::TempDir dir;
  std::ofstream(dir / "text.avi") << "plain text, no RIFF form";
  TLead target;
  AviFrameWindow window;
  const DecodedBlock missing = window.Open(target, dir / "missing.avi", 1, 100);
  // The status says which stage failed, the cause why: here it is one of AviFile's statuses, which
  // tells a file that cannot be read from one that is no AVI.
  EXPECT_EQ(missing.status, kBlockAviFailed);
  EXPECT_EQ(missing.cause, kAviUnreadable);
  AviFrameWindow text;
  const DecodedBlock notAvi = text.Open(target, dir / "text.avi", 1, 100);
  EXPECT_EQ(notAvi.status, kBlockAviFailed);
  EXPECT_EQ(notAvi.cause, kAviNotAvi);
}

}  // namespace
}  // namespace dw
