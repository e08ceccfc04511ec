// The input store reading the next window ahead of a video read as a
// stream: stepping through plays the right frames across every window
// edge, the windows after the first are read on another thread as the
// stream goes on, and a jump or a stop ends the reading ahead.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "tests/input/FakeFrameSource.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 30;
// Ten of the fake's 2 x 1 pictures: windows of five, five more read ahead.
constexpr std::int64_t kBudget = 10 * 6;
constexpr int kWindowFrames = 5;

// The fake's numbered frames as a stream, recording each block read, and
// optionally holding every block read off the test's thread until the
// reading is stopped.
class StreamingSource : public test::FakeFrameSource {
 public:
  struct Read {
    int first = 0;
    int count = 0;
    bool onTestThread = false;
    bool stopped = false;
  };

  std::unique_ptr<BlockStream> OpenEngineStream(const fs::path& file) override;

  const std::thread::id testThread = std::this_thread::get_id();
  bool holdAhead = false;
  std::vector<Read> reads;
  std::mutex mutex;
};

class NumberedStream : public BlockStream {
 public:
  NumberedStream(StreamingSource& source, fs::path file)
      : source_(&source), file_(std::move(file)) {}

  int Read(TLead& target, int first, int count, std::stop_token stop) override {
    target.ClearBitmapList();
    StreamingSource::Read read{first, count, std::this_thread::get_id() == source_->testThread};
    if (source_->holdAhead && !read.onTestThread) {
      // Long enough to fail the test rather than hang it.
      std::mutex waiting;
      std::condition_variable_any stopped;
      std::unique_lock lock(waiting);
      stopped.wait_for(lock, stop, std::chrono::seconds(20), [] { return false; });
      read.stopped = stop.stop_requested();
    }
    {
      const std::lock_guard lock(source_->mutex);
      source_->reads.push_back(read);
    }
    if (read.stopped) return 9;
    return source_->FfmpegLoad(target, file_, first, count);
  }
  void Close() override {}

 private:
  StreamingSource* source_;
  fs::path file_;
};

std::unique_ptr<BlockStream> StreamingSource::OpenEngineStream(const fs::path& file) {
  return std::make_unique<NumberedStream>(*this, file);
}

class ReadAheadTest : public testing::Test {
 protected:
  void SetUp() override {
    source.Add(kClip, {.frames = kFrames, .decodes = false});
    ASSERT_EQ(store.InsertAfter(kClip, 100), kInputOk);
    ASSERT_EQ(store.Current()->DecodedWindowFrames(), kWindowFrames);
  }

  // Frame `index` made current is that frame.
  void ExpectShown(int index) {
    store.Select(index);
    ASSERT_TRUE(store.Current()->HoldsFrame(index)) << "frame " << index;
    EXPECT_EQ(test::FrameOf(store.CurrentControl()->Bitmap()), index);
  }

  std::vector<StreamingSource::Read> Reads() {
    const std::lock_guard lock(source.mutex);
    return source.reads;
  }

  const fs::path kClip = "clip.mp4";
  StreamingSource source;
  TFrameControl store{source, kBudget};
};

TEST_F(ReadAheadTest, SteppingThroughReadsEachNextWindowAheadOnAnotherThread) {
  for (int i = 0; i < kFrames; ++i) ExpectShown(i);
  const std::vector<StreamingSource::Read> reads = Reads();
  // The first frame alone to learn the size, the first window, then each
  // later window once, off the test's thread.
  ASSERT_EQ(reads.size(), 2U + kFrames / kWindowFrames - 1);
  EXPECT_TRUE(reads[0].onTestThread);
  EXPECT_TRUE(reads[1].onTestThread);
  for (std::size_t k = 2; k < reads.size(); ++k) {
    EXPECT_EQ(reads[k].first, 1 + static_cast<int>(k - 1) * kWindowFrames);
    EXPECT_EQ(reads[k].count, kWindowFrames);
    EXPECT_FALSE(reads[k].onTestThread);
  }
  EXPECT_FALSE(store.Current()->ReadsAhead());
}

TEST_F(ReadAheadTest, AJumpReadsNothingAhead) {
  ExpectShown(17);
  ExpectShown(3);
  EXPECT_FALSE(store.Current()->ReadsAhead());
  for (const auto& read : Reads()) EXPECT_TRUE(read.onTestThread);
}

struct Ending {
  const char* name;
  void (*end)(TFrameControl& store);
  // The frame shown after the reading ahead ended, stepped on from there
  // across the next window's edge.
  int shown;
};

class ReadAheadEndingTest : public ReadAheadTest, public testing::WithParamInterface<Ending> {};

// The next window's reading, held until stopped, is stopped by the jump or
// the stop; the frames shown then are the right ones.
TEST_P(ReadAheadEndingTest, StopsTheReadingAhead) {
  source.holdAhead = true;
  ExpectShown(1);
  ASSERT_TRUE(store.Current()->ReadsAhead());
  GetParam().end(store);
  EXPECT_FALSE(store.Current()->ReadsAhead());
  const std::vector<StreamingSource::Read> reads = Reads();
  ASSERT_FALSE(reads.empty());
  const auto ahead =
      std::find_if(reads.begin(), reads.end(), [](const auto& r) { return !r.onTestThread; });
  ASSERT_NE(ahead, reads.end());
  EXPECT_EQ(ahead->first, kWindowFrames + 1);
  EXPECT_TRUE(ahead->stopped);
  source.holdAhead = false;
  for (int i = GetParam().shown; i <= GetParam().shown + kWindowFrames; ++i) ExpectShown(i);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ReadAheadEndingTest,
    testing::Values(Ending{"Jump", [](TFrameControl& store) { store.Select(22); }, 22},
                    Ending{"Stop", [](TFrameControl& store) { store.StopReadingAhead(); }, 1}),
    [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

// A phone's H.264 clip and an HEVC one with open GOPs, stepped through as
// playback does, after a jump too: every frame shown across the window
// edges is FFmpeg's frame there.
class ReadAheadClipTest : public testing::TestWithParam<const char*> {};

TEST_P(ReadAheadClipTest, ShowsFfmpegsFramesAcrossTheWindowEdges) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  constexpr int kClipFrames = 40;
  const bool hevc = std::string_view(GetParam()) == "libx265";
  if (!test::EncoderAvailable(GetParam())) GTEST_SKIP() << "no " << GetParam() << " encoder";
  test::TempDir dir;
  const fs::path file = dir / "clip.mp4";
  ASSERT_TRUE(test::WriteMedia(
      file,
      {.muxer = "mp4",
       .encoder = GetParam(),
       .frames = kClipFrames,
       .width = kWidth,
       .height = kHeight,
       .gop = 12,
       .bFrames = hevc ? 3 : 2,
       .qscale = 0,
       .yuv420 = true,
       .options = {hevc ? std::pair{"x265-params", "log-level=none:open-gop=1:b-adapt=0"}
                        : std::pair{"x264-params", "b-adapt=0"}}},
      [](int i) { return test::ScenePicture(kWidth, kHeight, 3 * i, i); }));
  const auto reference = test::FfmpegPictures(file);
  ASSERT_TRUE(reference);
  ASSERT_EQ(reference->size(), static_cast<std::size_t>(kClipFrames));

  DefaultFrameSource decoders;
  // Windows of three frames, three more read ahead.
  TFrameControl store(decoders, 7 * std::int64_t{kWidth} * kHeight * 3);
  ASSERT_EQ(store.InsertAfter(file, 100), kInputOk);
  ASSERT_EQ(store.Current()->DecodedWindowFrames(), 3);
  std::vector<int> order(kClipFrames);
  for (int i = 0; i < kClipFrames; ++i) order[static_cast<std::size_t>(i)] = i;
  // A jump back into the middle, then on to the end again.
  for (int i = 17; i < kClipFrames; ++i) order.push_back(i);
  for (const int i : order) {
    store.Select(i);
    ASSERT_TRUE(store.Current()->HoldsFrame(i)) << "frame " << i;
    EXPECT_EQ(
        test::Psnr(store.CurrentControl()->Bitmap(), (*reference)[static_cast<std::size_t>(i)]), 99)
        << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, ReadAheadClipTest, testing::Values("libx264", "libx265"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace dw
