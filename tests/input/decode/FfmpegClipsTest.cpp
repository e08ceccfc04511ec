// Clips as phones, cameras and editors write them, each frame compared with
// what the ffmpeg command shows of the same file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "input/decode/FfmpegLoader.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// Our frames against the command's, from frame `first0` (0-based) of its.
void ExpectFramesAsFfmpeg(const TLead& lead, const std::vector<Raster>& reference, int first0) {
  ASSERT_LE(first0 + lead.BitmapListCount(), static_cast<int>(reference.size()));
  for (int i = 0; i < lead.BitmapListCount(); ++i) {
    // Both decode the same stream: only the colour conversion may differ.
    EXPECT_LT(test::MeanDifference(lead.BitmapListItem(i), reference[first0 + i]), 1.0)
        << "frame " << first0 + i + 1;
  }
}

struct TurnCase {
  const char* name;
  double rotation;
  bool mirror;
  bool flip;
  // The frames show with width and height swapped.
  bool upright;
};

// Portrait phone videos and mirrored ones: every frame, and the size probe
// reports, as the command shows them.
TEST(FfmpegClips, FramesTurnAsTheDisplayMatrixSays) {
  const TurnCase cases[] = {
      {"none", 0, false, false, false},        {"rotate90", 90, false, false, true},
      {"rotate-90", -90, false, false, true},  {"rotate180", 180, false, false, false},
      {"rotate270", 270, false, false, true},  {"mirror", 0, true, false, false},
      {"flip", 0, false, true, false},         {"rotate90mirror", 90, true, false, true},
      {"rotate90flip", 90, false, true, true}, {"rotate270mirror", 270, true, false, true},
  };
  test::TempDir dir;
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClipRecipe recipe;
    recipe.frames = 14;
    recipe.rotation = c.rotation;
    recipe.mirror = c.mirror;
    recipe.flip = c.flip;
    const auto file = dir / (std::string(c.name) + ".mp4");
    ASSERT_TRUE(test::WriteClip(file, recipe));
    const int width = c.upright ? recipe.height : recipe.width;
    const int height = c.upright ? recipe.width : recipe.height;
    const std::vector<Raster> reference = test::FfmpegCommandFrames(file, width, height);
    ASSERT_EQ(reference.size(), 14U);

    EXPECT_EQ(FfmpegFrameCount(file), 14);
    TLead lead;
    ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), 14);
    EXPECT_EQ(lead.BitmapListItem(0).Width(), width);
    EXPECT_EQ(lead.BitmapListItem(0).Height(), height);
    ExpectFramesAsFfmpeg(lead, reference, 0);
    // A block from inside a group of pictures turns the same way.
    ASSERT_EQ(FfmpegLoad(lead, file, 8, 3), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), 3);
    ExpectFramesAsFfmpeg(lead, reference, 7);
  }
}

struct EditCase {
  const char* name;
  int frames;
  int editStart;
  // Movie milliseconds the edit keeps; 0 leaves the end as written.
  std::uint32_t keepMs;
  int bFrames;
};

// Trimmed clips: the count and every window of 100 frames follow the edit
// list, each window going on exactly where the one before ended.
TEST(FfmpegClips, CountAndWindowsFollowTheEditList) {
  const EditCase cases[] = {
      {"start", 140, 17, 0, 2},
      {"startAndEnd", 160, 20, 4000, 2},
      {"startAndEndNoBFrames", 150, 9, 3700, 0},
  };
  test::TempDir dir;
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClipRecipe recipe;
    recipe.frames = c.frames;
    recipe.editStart = c.editStart;
    recipe.bFrames = c.bFrames;
    const auto file = dir / (std::string(c.name) + ".mp4");
    ASSERT_TRUE(test::WriteClip(file, recipe));
    if (c.keepMs != 0) {
      ASSERT_TRUE(test::TrimEditListEnd(file, c.keepMs));
    }
    const std::vector<Raster> reference =
        test::FfmpegCommandFrames(file, recipe.width, recipe.height);
    // The edit list leaves frames out at the start, and at the end if asked.
    const int shown = c.frames - c.editStart;
    ASSERT_LE(static_cast<int>(reference.size()), shown);
    if (c.keepMs == 0) {
      ASSERT_EQ(static_cast<int>(reference.size()), shown);
    }
    ASSERT_GT(reference.size(), 100U);

    EXPECT_EQ(FfmpegFrameCount(file), static_cast<int>(reference.size()));
    TLead lead;
    ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), 100);
    ExpectFramesAsFfmpeg(lead, reference, 0);
    ASSERT_EQ(FfmpegLoad(lead, file, 101, 100), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), static_cast<int>(reference.size()) - 100);
    ExpectFramesAsFfmpeg(lead, reference, 100);
    // A block inside a group of pictures, and one past the end.
    ASSERT_EQ(FfmpegLoad(lead, file, 57, 5), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), 5);
    ExpectFramesAsFfmpeg(lead, reference, 56);
    EXPECT_EQ(FfmpegLoad(lead, file, static_cast<int>(reference.size()) + 1, 100), kFfmpegNoFrame);
  }
}

// A transport stream recorded from its `percent` on, cut at a packet of
// the container as a receiver joins a broadcast.
bool JoinedAt(const std::filesystem::path& from, const std::filesystem::path& to, int percent) {
  std::ifstream in(from, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  constexpr std::size_t kTsPacket = 188;
  const std::size_t start = bytes.size() / kTsPacket * percent / 100 * kTsPacket;
  std::ofstream out(to, std::ios::binary);
  out.write(bytes.data() + start, static_cast<std::streamsize>(bytes.size() - start));
  return start > 0 && static_cast<bool>(out);
}

struct CutCase {
  const char* name;
  const char* muxer;
  int frames;
  int bFrames;
  std::vector<std::pair<const char*, const char*>> options;
  // Where the copy starts: a packet of the stream, copied with the packets
  // before the next key frame, or a percentage of a recording's bytes.
  int copyFrom;
  int joinAt;
};

// Clips whose first packets do not decode: the count, every window of 100
// frames and a block inside are the frames the ffmpeg command decodes, each
// once.
TEST(FfmpegClips, ClipsStartAtTheirFirstFrameThatDecodes) {
  const CutCase cases[] = {
      {"cut.mp4", "mp4", 220, 2, {{"x264-params", "scenecut=0"}}, 33, 0},
      {"cut.mkv", "matroska", 220, 2, {{"x264-params", "scenecut=0"}}, 33, 0},
      {"recording.ts", "mpegts", 240, 2, {{"x264-params", "scenecut=0"}}, 0, 15},
      {"refresh.ts", "mpegts", 240, 0, {{"x264-params", "intra-refresh=1:keyint=60"}}, 0, 20},
  };
  if (!test::EncoderAvailable("libx264")) GTEST_SKIP() << "no libx264 encoder";
  test::TempDir dir;
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::MediaRecipe recipe;
    recipe.muxer = c.muxer;
    recipe.encoder = "libx264";
    recipe.frames = c.frames;
    recipe.gop = 100;
    recipe.bFrames = c.bFrames;
    recipe.qscale = 0;
    recipe.yuv420 = true;
    recipe.options = c.options;
    const auto whole = dir / (std::string("whole-") + c.name);
    ASSERT_TRUE(test::WriteMedia(
        whole, recipe, [&](int i) { return test::ClipFrame(recipe.width, recipe.height, i); }));
    const auto file = dir / c.name;
    if (c.joinAt != 0) {
      ASSERT_TRUE(JoinedAt(whole, file, c.joinAt));
    } else {
      ASSERT_TRUE(test::CopyVideoFrom(whole, file, c.muxer, c.copyFrom));
    }
    const std::vector<Raster> reference =
        test::FfmpegCommandFrames(file, recipe.width, recipe.height);
    // Frames are lost at the start, and more than a window is left.
    ASSERT_LT(reference.size(), test::VideoPackets(file).size());
    ASSERT_GT(reference.size(), 100U);

    EXPECT_EQ(FfmpegFrameCount(file), static_cast<int>(reference.size()));
    TLead lead;
    ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), 100);
    ExpectFramesAsFfmpeg(lead, reference, 0);
    ASSERT_EQ(FfmpegLoad(lead, file, 101, 100), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), static_cast<int>(reference.size()) - 100);
    ExpectFramesAsFfmpeg(lead, reference, 100);
    ASSERT_EQ(FfmpegLoad(lead, file, 57, 5), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), 5);
    ExpectFramesAsFfmpeg(lead, reference, 56);
    EXPECT_EQ(FfmpegLoad(lead, file, static_cast<int>(reference.size()) + 1, 100), kFfmpegNoFrame);
  }
}

struct DelayCase {
  const char* name;
  const char* muxer;
  const char* encoder;
  int timeScale;
  std::vector<std::int64_t> starts;
  // BitmapDelay, from the stream's rate.
  int delay;
  // BitmapDelays; empty: every frame takes BitmapDelay.
  std::vector<int> delays;
};

// Frames that keep time of their own get a delay each; a constant rate of
// whole milliseconds keeps the one delay. Frames of no whole milliseconds
// last until the next one's start rounded, so the rounding does not add up:
// 12 frames at 29.97 fps take 400 ms, not 396.
TEST(FfmpegClips, FrameDelaysFollowTheFramesOwnTimes) {
  std::vector<std::int64_t> ntsc;
  for (int i = 0; i < 12; ++i) ntsc.push_back(i * 1001);
  const DelayCase cases[] = {
      {"gif-delays.gif",
       "gif",
       "gif",
       100,
       {0, 10, 60, 80, 180, 183, 193},
       0,
       {100, 500, 200, 1000, 30, 100, 100}},
      {"vfr.mp4",
       "mp4",
       "libx264",
       1000,
       {0, 33, 66, 133, 166, 299, 333, 366, 399, 466},
       0,
       {33, 33, 67, 33, 133, 34, 33, 33, 67, 67}},
      {"cfr.mp4", "mp4", "libx264", 25, {}, 40, {}},
      {"ntsc.mp4",
       "mp4",
       "libx264",
       30000,
       ntsc,
       33,
       {33, 34, 33, 33, 34, 33, 34, 33, 33, 34, 33, 33}},
      {"ntsc60.mp4",
       "mp4",
       "libx264",
       60000,
       ntsc,
       17,
       {17, 16, 17, 17, 16, 17, 17, 16, 17, 17, 17, 16}},
  };
  test::TempDir dir;
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClipRecipe recipe;
    recipe.muxer = c.muxer;
    recipe.encoder = c.encoder;
    recipe.timeScale = c.timeScale;
    recipe.starts = c.starts;
    recipe.frames = c.starts.empty() ? 12 : static_cast<int>(c.starts.size());
    // Phones write variable-rate video without B-frames.
    recipe.bFrames = 0;
    const auto file = dir / c.name;
    ASSERT_TRUE(test::WriteClip(file, recipe));
    const std::vector<Raster> reference =
        test::FfmpegCommandFrames(file, recipe.width, recipe.height);
    ASSERT_EQ(static_cast<int>(reference.size()), recipe.frames);

    TLead lead;
    ASSERT_EQ(FfmpegLoad(lead, file, 1, 100), kFfmpegOk);
    ASSERT_EQ(lead.BitmapListCount(), recipe.frames);
    ExpectFramesAsFfmpeg(lead, reference, 0);
    if (c.delay != 0) {
      EXPECT_EQ(lead.BitmapDelay, c.delay);
    }
    EXPECT_EQ(lead.BitmapDelays, c.delays);
  }
}

}  // namespace
}  // namespace dw
