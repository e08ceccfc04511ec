// A generation's course read with a decoder of its own gives the pictures
// the store's windows give, on clips as encoders write them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/CourseFrames.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/InputStoreFrames.h"
#include "input/Picmcut.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 200;
// Key frames every kGop frames: 1, 61, 121, 181 (1-based).
constexpr int kGop = 60;

struct ClipCase {
  const char* name;
  const char* encoder;
  const char* muxer;
  int bFrames;
  std::vector<std::pair<const char*, const char*>> options;
};

// Writes the case's clip of ClipFrame pictures; false when its encoder is
// missing.
bool WriteCase(const fs::path& file, const ClipCase& c) {
  if (!test::EncoderAvailable(c.encoder)) return false;
  test::MediaRecipe recipe;
  recipe.muxer = c.muxer;
  recipe.encoder = c.encoder;
  recipe.frames = kFrames;
  recipe.width = kWidth;
  recipe.height = kHeight;
  recipe.gop = kGop;
  recipe.bFrames = c.bFrames;
  recipe.qscale = 0;
  recipe.yuv420 = true;
  recipe.options = c.options;
  return test::WriteMedia(file, recipe, [](int i) { return test::ClipFrame(kWidth, kHeight, i); });
}

// The frames asked for in turn: every frame, sparse ones on both sides of
// key frames, frames asked for again (at once and after another), a way
// back, then far jumps both ways that seek within the open decoding.
const std::vector<int> kAsked = {
    1,   2,   3,   4,   5,   30,  59,  30,  60,  61,  62,  62,  63,  120, 122, 121,
    180, 181, 182, 199, 200, 150, 10,  90,  91,  178, 179, 200, 1,   130, 100, 190,
    140, 199, 125, 185, 126, 200, 124, 184, 187, 131,
};

// Each asked frame, read through `reader` and through the store's windows.
void ExpectAsTheStore(const fs::path& file) {
  DefaultFrameSource decoder;
  TFrameControl store(decoder);
  ASSERT_EQ(store.InsertAfter(file, 100), kInputOk);
  InputStoreFrames windows(store);
  TFrameControl courseStore(decoder);
  ASSERT_EQ(courseStore.InsertAfter(file, 100), kInputOk);
  CourseFrames course(courseStore, decoder);
  std::vector<int> every;
  for (int n = 1; n <= store.TotalFrames(); ++n) every.push_back(n);
  const std::vector<int>& all = every;
  for (const std::vector<int>* asked : {&all, &kAsked}) {
    for (const int number : *asked) {
      if (number > store.TotalFrames()) continue;
      const Raster expected = windows.Frame(number);
      ASSERT_FALSE(expected.Empty()) << number;
      EXPECT_TRUE(course.Frame(number) == expected) << "frame " << number;
    }
  }
}

// Every method of generation, sparse and dense, one way and there and back.
void ExpectMadeAsTheStore(const fs::path& file, int startFrame, int endFrame) {
  struct Made {
    MakeMethod method;
    int frames;
    bool back;
  };
  const Made cases[] = {
      {MakeMethod::kMovement, 5, false},  {MakeMethod::kMovement, 90, true},
      {MakeMethod::kDissolve, 30, false}, {MakeMethod::kWipeDown, 30, true},
      {MakeMethod::kWipeRight, 5, false},
  };
  DefaultFrameSource decoder;
  TFrameControl store(decoder);
  ASSERT_EQ(store.InsertAfter(file, 100), kInputOk);
  TFrameControl courseStore(decoder);
  ASSERT_EQ(courseStore.InsertAfter(file, 100), kInputOk);
  for (const Made& c : cases) {
    MakeRequest request;
    request.start = {.Left = 0, .Top = 0, .Right = 48, .Bottom = 16};
    request.end = {.Left = 20, .Top = 30, .Right = 60, .Bottom = 44};
    for (CropArea* area : {&request.start, &request.end}) {
      area->zoom = 100;
      area->pictureWidth = kWidth;
      area->pictureHeight = kHeight;
    }
    request.start.frameNumber = startFrame;
    request.end.frameNumber = endFrame;
    request.frames = c.frames;
    request.choice = {c.method, c.back};
    MakeRequest again = request;
    InputStoreFrames windows(store);
    const std::vector<MadeFrame> expected = MakeFrames(request, windows);
    CourseFrames course(courseStore, decoder);
    const std::vector<MadeFrame> made = MakeFrames(again, course);
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_TRUE(made[i].picture == expected[i].picture && made[i].copyOf == expected[i].copyOf)
          << "method " << static_cast<int>(c.method) << ", " << c.frames << " frames"
          << (c.back ? " there and back" : "") << ", frame " << i;
    }
  }
}

const ClipCase kClips[] = {
    {"h264-bframes.mp4", "libx264", "mp4", 2, {{"x264-params", "scenecut=0"}}},
    {"h264-open-gop.mp4", "libx264", "mp4", 3, {{"x264-params", "scenecut=0:open-gop=1"}}},
    {"h264-bframes.mkv", "libx264", "matroska", 2, {{"x264-params", "scenecut=0"}}},
    {"hevc-open-gop.mp4", "libx265", "mp4", 4, {{"x265-params", "log-level=none:scenecut=0"}}},
    {"mpeg2.ts", "mpeg2video", "mpegts", 2, {}},
};

TEST(CourseFrames, GivesTheStoresPicturesForFramesAskedInAnyOrder) {
  test::TempDir dir;
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    if (!WriteCase(file, c)) continue;
    ExpectAsTheStore(file);
  }
}

TEST(CourseFrames, MakesTheFramesTheStoreMakes) {
  test::TempDir dir;
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    if (!WriteCase(file, c)) continue;
    // Just after a key frame to just before one, and backwards across the clip.
    ExpectMadeAsTheStore(file, 62, 180);
    ExpectMadeAsTheStore(file, 200, 2);
  }
}

// A trimmed clip: the edit list leaves its first frames out, so frame 1 is
// no key frame of the stream.
TEST(CourseFrames, FollowsTheEditList) {
  test::TempDir dir;
  test::ClipRecipe recipe;
  recipe.frames = 160;
  recipe.gop = 40;
  recipe.editStart = 17;
  const fs::path file = dir / "trimmed.mp4";
  ASSERT_TRUE(test::WriteClip(file, recipe));
  ExpectAsTheStore(file);
  ExpectMadeAsTheStore(file, 23, 141);
}

}  // namespace
}  // namespace dw
