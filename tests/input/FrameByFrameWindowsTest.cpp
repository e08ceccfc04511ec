#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/FrameByFrameAvi.h"
#include "tests/support/PictureWorkers.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::FrameCodec;

// The program's decoders with every window decoded whole, as the store
// decoded all windows before it decoded some frame by frame.
class WholeWindows : public DefaultFrameSource {
 public:
  std::unique_ptr<FrameWindow> OpenFrameWindow(TLead& /*target*/,
                                               const std::filesystem::path& /*file*/, int /*first*/,
                                               int /*count*/) override {
    return nullptr;
  }
};

// What a user of the store sees of one frame.
struct Seen {
  Raster picture;
  bool held = false;
  int listCount = 0;
  int delay = 0;

  friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << (s.held ? "held " : "not held ") << s.picture.Width() << " x " << s.picture.Height();
  if (!s.picture.Empty()) {
    const Rgb c = s.picture.At(0, 0);
    *os << " (" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
  }
  *os << " of " << s.listCount << ", delay " << s.delay;
}

Seen Select(TFrameControl& store, int index) {
  const TLead* control = store.Select(index);
  return {control->Bitmap(), store.Current()->HoldsFrame(index), control->BitmapListCount(),
          control->BitmapDelay};
}

std::set<int> DecodedItems(const TLead& control) {
  std::set<int> items;
  for (int i = 0; i < control.BitmapListCount(); ++i) {
    if (!control.BitmapListItem(i).Empty()) items.insert(i);
  }
  return items;
}

struct Pattern {
  const char* name;
  std::vector<int> indexes;
};

std::vector<int> Steps(int from, int to, int step) {
  std::vector<int> out;
  for (int i = from; step > 0 ? i <= to : i >= to; i += step) out.push_back(i);
  return out;
}

const Pattern kPatterns[] = {
    {"SparseForward", Steps(0, 249, 3)},
    {"Backwards", Steps(249, 0, -7)},
    {"Jumps", {150, 20, 230, 99, 100, 199, 0, 249, 101}},
    {"LastFramesOfWindows", {99, 199, 249, 98, 200}},
    {"AroundDroppedFrames", {101, 100, 51, 50, 0, 1, 200, 199, 160, 161}},
    {"PastWhatTheLastWindowHolds", {252, 254, 249, 250, 10, 253}},
    // Playback and stepping, which decode the next frames ahead.
    {"EveryFrameForwards", Steps(0, 249, 1)},
    {"EveryFrameBackwards", Steps(249, 0, -1)},
    {"ForwardsThenBack", {20, 21, 22, 23, 22, 21, 20, 19, 98, 99, 100, 101, 100, 99, 98}},
};

struct Clip {
  const char* name;
  std::function<bool(const std::filesystem::path&)> write;
  // Windows decoded whole however they are read (by their first frame).
  std::set<int> wholeWindows{};
};

void PrintTo(const Clip& c, std::ostream* os) { *os << c.name; }

std::function<bool(const std::filesystem::path&)> Avi(test::FrameByFrameAvi avi) {
  return [avi](const std::filesystem::path& file) { return test::WriteFrameByFrameAvi(file, avi); };
}

std::function<bool(const std::filesystem::path&)> Encoded(const test::MediaRecipe& recipe) {
  return [recipe](const std::filesystem::path& file) {
    return test::EncoderAvailable(recipe.encoder) && test::WriteMedia(file, recipe);
  };
}

class FrameByFrameWindowsTest : public testing::TestWithParam<Clip> {
 protected:
  void SetUp() override {
    if (!GetParam().write(file_)) GTEST_SKIP() << "no encoder for the clip";
  }

  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / "clip.avi";
};

// Every access pattern shows at every step what the store shows when it
// decodes every window whole, and every frame held is the picture that
// decoding all frames from the start on one thread gives it, though the
// store decodes on several. Windows decoded frame by frame hold exactly the
// frames made current since they opened.
TEST_P(FrameByFrameWindowsTest, ShowWhatWholeWindowsShow) {
  WholeWindows whole;
  std::vector<Seen> everyFrame;
  {
    const test::PictureWorkers one(1);
    TFrameControl fromStart(whole);
    ASSERT_EQ(fromStart.InsertAfter(file_, 100), kInputOk);
    for (int i = 0; i < fromStart.TotalFrames(); ++i) everyFrame.push_back(Select(fromStart, i));
  }
  const auto total = static_cast<int>(everyFrame.size());
  const test::PictureWorkers several(test::kSeveralWorkers);

  for (const Pattern& pattern : kPatterns) {
    SCOPED_TRACE(pattern.name);
    DefaultFrameSource decoders;
    TFrameControl store(decoders);
    TFrameControl reference(whole);
    ASSERT_EQ(store.InsertAfter(file_, 100), kInputOk);
    ASSERT_EQ(reference.InsertAfter(file_, 100), kInputOk);
    ASSERT_EQ(store.TotalFrames(), total);
    int window = -1;
    std::set<int> madeCurrent;
    const auto expectDecoded = [&] {
      const TFrameData& source = *store.Current();
      if (source.windowBase != window) madeCurrent.clear();
      window = source.windowBase;
      madeCurrent.insert(source.control.BitmapListIndex());
      std::set<int> all;
      for (int i = 0; i < source.control.BitmapListCount(); ++i) all.insert(i);
      EXPECT_EQ(DecodedItems(source.control),
                GetParam().wholeWindows.contains(window) ? all : madeCurrent);
    };
    expectDecoded();
    for (const int index : pattern.indexes) {
      if (index >= total) continue;
      SCOPED_TRACE(index);
      const Seen seen = Select(store, index);
      EXPECT_EQ(seen, Select(reference, index));
      if (seen.held) {
        EXPECT_EQ(seen.picture, everyFrame[static_cast<std::size_t>(index)].picture);
      }
      expectDecoded();
    }
  }
}

// A budget of seven of the clip's pictures: windows of seven frames (a
// multiple of seven their first), decoded frame by frame or whole, show the
// frames that windows of 100 show, under the same numbers.
TEST_P(FrameByFrameWindowsTest, WindowsWithinABudgetShowTheSameFrames) {
  WholeWindows whole;
  TFrameControl reference(whole);
  ASSERT_EQ(reference.InsertAfter(file_, 100), kInputOk);
  const Raster& first = reference.Select(0)->Bitmap();
  ASSERT_FALSE(first.Empty());
  const auto budget = static_cast<std::int64_t>(first.DataSize()) * 7;
  DefaultFrameSource decoders;
  for (FrameSource* source : std::initializer_list<FrameSource*>{&decoders, &whole}) {
    SCOPED_TRACE(source == &whole ? "whole" : "frame by frame");
    for (const Pattern& pattern : kPatterns) {
      SCOPED_TRACE(pattern.name);
      TFrameControl store(*source, budget);
      ASSERT_EQ(store.InsertAfter(file_, 100), kInputOk);
      ASSERT_EQ(store.TotalFrames(), reference.TotalFrames());
      for (const int index : pattern.indexes) {
        if (index >= store.TotalFrames()) continue;
        SCOPED_TRACE(index);
        const Seen seen = Select(store, index);
        const Seen expected = Select(reference, index);
        EXPECT_EQ(seen.held, expected.held);
        // A frame not held shows whichever picture the window happens to.
        if (seen.held) {
          EXPECT_EQ(seen.picture, expected.picture);
          EXPECT_EQ(seen.delay, expected.delay);
        }
        const TFrameData& window = *store.Current();
        EXPECT_EQ(window.DecodedWindowFrames(), 7);
        EXPECT_EQ(window.windowBase % 7, 0);
        EXPECT_LE(window.control.BitmapListCount(), 7);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, FrameByFrameWindowsTest,
    testing::Values(
        Clip{"Dib", Avi({.frames = 250, .dropped = {0, 50, 51, 100, 101, 199, 200}})},
        Clip{"DibCountingFiveMore", Avi({.frames = 250, .dropped = {100}, .start = 5})},
        Clip{"Mjpeg", Avi({.codec = FrameCodec::kMjpeg, .frames = 250, .dropped = {100, 150}})},
        Clip{"FfmpegMjpeg",
             Avi({.codec = FrameCodec::kFfmpegMjpeg, .frames = 250, .dropped = {99, 100, 101}})},
        Clip{"FfmpegMjpegAsFfmpegStoresIt",
             Encoded(
                 {.muxer = "avi", .encoder = "mjpeg", .frames = 250, .width = 32, .height = 16})},
        // A chunk that does not decode shows the picture before it.
        Clip{"MjpegDamagedChunk",
             Avi({.codec = FrameCodec::kMjpeg, .frames = 250, .dropped = {100}, .damaged = {160}})},
        Clip{"DibShortChunkInTheFirstWindow", Avi({.frames = 250, .damaged = {70}})},
        Clip{"Mpeg4WithBFrames",
             Encoded({.muxer = "avi", .encoder = "mpeg4", .frames = 250, .gop = 12, .bFrames = 2}),
             {0, 100, 200}}),
    [](const testing::TestParamInfo<Clip>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
