#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/FileStamp.h"
#include "input/FirstFrame.h"
#include "input/Framectl.h"
#include "input/InputCommands.h"
#include "input/TestedFrame.h"
#include "tests/input/FakeFrameSource.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/ExifFixture.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/FrameByFrameAvi.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/PngFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// The real decoders, counting what the store and the decode test ask of them;
// a block read from an FFmpeg stream counts as an FFmpeg load.
class CountingDecoders : public DefaultFrameSource {
  class CountingStream : public BlockStream {
   public:
    CountingStream(std::unique_ptr<BlockStream> stream, int& reads)
        : stream_(std::move(stream)), reads_(&reads) {}
    int Read(TLead& target, int first, int count, std::stop_token stop) override {
      ++*reads_;
      return stream_->Read(target, first, count, std::move(stop));
    }
    void Close() override { stream_->Close(); }

   private:
    std::unique_ptr<BlockStream> stream_;
    int* reads_;
  };

 public:
  DecodedBlock DecodeBlock(TLead& target, const fs::path& file, int first, int count) override {
    ++blocks;
    return DefaultFrameSource::DecodeBlock(target, file, first, count);
  }
  std::unique_ptr<FrameWindow> OpenFrameWindow(TLead& target, const fs::path& file, int first,
                                               int count) override {
    auto window = DefaultFrameSource::OpenFrameWindow(target, file, first, count);
    if (window) ++windows;
    return window;
  }
  int FfmpegLoad(TLead& target, const fs::path& file, int firstPage, int pages) override {
    ++engineLoads;
    return DefaultFrameSource::FfmpegLoad(target, file, firstPage, pages);
  }
  std::unique_ptr<BlockStream> OpenEngineStream(const fs::path& file) override {
    auto stream = DefaultFrameSource::OpenEngineStream(file);
    if (!stream) return nullptr;
    return std::make_unique<CountingStream>(std::move(stream), engineLoads);
  }

  int blocks = 0;
  int windows = 0;
  int engineLoads = 0;
};

void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The pictures and delays a store's current source holds for frames
// `first` .. `first + count - 1`, each made current in turn.
struct Window {
  std::vector<Raster> pictures;
  std::vector<int> delays;
  int delay = 0;
};

Window WindowOf(TFrameControl& store, int first, int count) {
  Window window;
  for (int i = first; i < first + count; ++i) {
    const TLead* control = store.Select(i);
    if (control == nullptr || !store.Current()->HoldsFrame(i)) break;
    window.pictures.push_back(control->Bitmap());
  }
  window.delays = store.CurrentControl()->BitmapDelays;
  window.delay = store.CurrentControl()->BitmapDelay;
  return window;
}

void ExpectSamePictures(const Window& once, const Window& own) {
  ASSERT_EQ(once.pictures.size(), own.pictures.size());
  for (std::size_t i = 0; i < once.pictures.size(); ++i) {
    EXPECT_TRUE(once.pictures[i] == own.pictures[i]) << "frame " << i;
  }
  EXPECT_EQ(once.delay, own.delay);
}

void ExpectSameWindow(const Window& once, const Window& own) {
  ExpectSamePictures(once, own);
  EXPECT_EQ(once.delays, own.delays);
}

struct StillCase {
  const char* name;
  std::function<bool(const fs::path&)> write;
  int width;
  int height;
  // FFmpeg reads the file: its own decode is the reference.
  bool ffmpeg;
};

void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

Raster Scene() { return test::ScenePicture(48, 32); }

bool WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  Write(file, bytes);
  return true;
}

std::vector<std::uint8_t> ScenePng() {
  const Raster scene = Scene();
  test::PngLayout png{.width = 48, .height = 32, .colorType = 6};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      const Rgb c = scene.At(x, y);
      png.samples.insert(png.samples.end(), {c.r, c.g, c.b, static_cast<std::uint16_t>(x * 5)});
    }
  }
  return test::MakePng(png);
}

std::vector<std::uint8_t> SceneBmp() {
  const Raster scene = Scene();
  test::BmpLayout bmp{.width = 48, .height = 32};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      const Rgb c = scene.At(x, y);
      bmp.pixels.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
  }
  return test::MakeBmp(bmp);
}

bool WriteStill(const fs::path& file, const char* muxer, const char* encoder) {
  return test::EncoderAvailable(encoder) &&
         test::WriteMedia(file, {.muxer = muxer, .encoder = encoder, .frames = 1},
                          [](int) { return Scene(); });
}

class StillDecodedOnceTest : public testing::TestWithParam<StillCase> {};

// Adding a still decodes it once, in the decode test, and the store shows
// that picture: the same picture, delay and size as the store decoding the
// file itself gives, and for FFmpeg's kinds what FFmpeg decodes.
TEST_P(StillDecodedOnceTest, TheDecodeTestsPictureIsTheWindow) {
  const StillCase& c = GetParam();
  test::TempDir dir;
  const fs::path file = dir / c.name;
  if (!c.write(file)) GTEST_SKIP() << "no encoder for " << c.name;

  CountingDecoders decoders;
  TFrameControl once(decoders);
  TLead work;
  const auto steps =
      AddInputFiles(once, decoders, work, {file}, InsertPosition::kAfter, AddedZoom{});
  ASSERT_EQ(steps.size(), 1U);
  ASSERT_EQ(steps[0].status, kInputOk);
  EXPECT_EQ(decoders.blocks + decoders.engineLoads, c.ffmpeg ? 2 : 1)
      << "the own decoders refuse FFmpeg's kinds, then FFmpeg's loader decodes once";
  EXPECT_EQ(decoders.engineLoads, c.ffmpeg ? 1 : 0);

  DefaultFrameSource plain;
  TFrameControl twice(plain);
  ASSERT_EQ(twice.InsertAfter(file, 100), kInputOk);
  const Window own = WindowOf(twice, 0, 1);
  const Window tested = WindowOf(once, 0, 1);
  ExpectSameWindow(tested, own);
  ASSERT_EQ(tested.pictures.size(), 1U);
  EXPECT_EQ(tested.pictures[0].Width(), c.width);
  EXPECT_EQ(tested.pictures[0].Height(), c.height);
  EXPECT_EQ(tested.pictures[0].Bits(), 24);
  if (c.ffmpeg) {
    const std::optional<std::vector<Raster>> reference = test::FfmpegPictures(file);
    ASSERT_TRUE(reference.has_value());
    ASSERT_FALSE(reference->empty());
    EXPECT_TRUE(tested.pictures[0] == reference->front());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StillDecodedOnceTest,
    testing::Values(
        StillCase{"scene.bmp", [](const fs::path& f) { return WriteBytes(f, SceneBmp()); }, 48, 32,
                  false},
        // A phone's photograph held sideways: shown turned upright.
        StillCase{"phone.jpg",
                  [](const fs::path& f) {
                    return WriteBytes(f, test::WithExifOrientation(
                                             test::MakeJpeg(Scene(), test::JpegKind::Baseline), 6));
                  },
                  32, 48, false},
        StillCase{"alpha.png", [](const fs::path& f) { return WriteBytes(f, ScenePng()); }, 48, 32,
                  false},
        StillCase{"scene.tiff", [](const fs::path& f) { return WriteStill(f, nullptr, "tiff"); },
                  48, 32, true},
        StillCase{"scene.webp", [](const fs::path& f) { return WriteStill(f, nullptr, "libwebp"); },
                  48, 32, true},
        StillCase{"scene.gif", [](const fs::path& f) { return WriteStill(f, "gif", "gif"); }, 48,
                  32, true}),
    [](const testing::TestParamInfo<StillCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == '.') ch = '_';
      }
      return name;
    });

struct VideoCase {
  const char* name;
  std::function<bool(const fs::path&)> write;
  int frames;
  // Frames a window holds under the budget below: half as many for a video
  // FFmpeg's loader reads as a stream, whose next window shares the budget.
  int windowFrames;
  // The decoders the add asks: blocks (the decode test's, the whole
  // window's where no FFmpeg stream reads it), frame-by-frame windows
  // opened, FFmpeg's loader loads.
  int blocks;
  int windows;
  int engineLoads;
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

bool WriteFrameByFrame(const fs::path& file, test::FrameCodec codec) {
  return test::WriteFrameByFrameAvi(file, {.codec = codec, .frames = 12});
}

class VideoFirstWindowTest : public testing::TestWithParam<VideoCase> {};

// A video's first window, added as the window adds it, is the window the
// store decodes on its own, frame for frame and delay for delay, under a
// budget of 5 of its frames; the decode test's frame spares it decoding
// frame 1 alone first (for a window decoded frame by frame, decoding frame
// 1 at all), and FFmpeg's loader opens the file once for the window.
TEST_P(VideoFirstWindowTest, IsTheWindowDecodedOnItsOwn) {
  const VideoCase& c = GetParam();
  test::TempDir dir;
  const fs::path file = dir / c.name;
  if (!c.write(file)) GTEST_SKIP() << "no encoder for " << c.name;
  TLead probe;
  DefaultFrameSource plain;
  ASSERT_EQ(DecodeFirstFrame(plain, probe, file), kInputOk);
  const std::int64_t budget = 5 * static_cast<std::int64_t>(probe.Bitmap().DataSize());

  CountingDecoders decoders;
  TFrameControl once(decoders, budget);
  TLead work;
  const auto steps =
      AddInputFiles(once, decoders, work, {file}, InsertPosition::kAfter, AddedZoom{});
  ASSERT_EQ(steps.size(), 1U);
  ASSERT_EQ(steps[0].status, kInputOk);
  ASSERT_EQ(once.TotalFrames(), c.frames);
  EXPECT_EQ(once.Current()->DecodedWindowFrames(), c.windowFrames);
  EXPECT_EQ(decoders.blocks, c.blocks);
  EXPECT_EQ(decoders.windows, c.windows);
  EXPECT_EQ(decoders.engineLoads, c.engineLoads);

  TFrameControl own(plain, budget);
  ASSERT_EQ(own.InsertAfter(file, 100), kInputOk);
  const Window first = WindowOf(once, 0, c.windowFrames);
  ExpectSameWindow(first, WindowOf(own, 0, c.windowFrames));
  // Each frame keeps its own delay, as in the window read in one go.
  TLead whole;
  if (decoders.engineLoads > 0) {
    ASSERT_EQ(plain.FfmpegLoad(whole, file, 1, c.windowFrames), 0);
  } else {
    ASSERT_EQ(plain.DecodeBlock(whole, file, 1, c.windowFrames).frames, c.windowFrames);
  }
  EXPECT_EQ(first.delays, whole.BitmapDelays);
  // The frames after the first window are as before.
  ExpectSamePictures(WindowOf(once, c.windowFrames, c.frames - c.windowFrames),
                     WindowOf(own, c.windowFrames, c.frames - c.windowFrames));
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, VideoFirstWindowTest,
    testing::Values(
        VideoCase{"dib.avi",
                  [](const fs::path& f) { return WriteFrameByFrame(f, test::FrameCodec::kDib); },
                  12, 5, 1, 1, 0},
        VideoCase{"mjpeg.avi",
                  [](const fs::path& f) { return WriteFrameByFrame(f, test::FrameCodec::kMjpeg); },
                  12, 5, 1, 1, 0},
        VideoCase{
            "ffmjpeg.avi",
            [](const fs::path& f) { return WriteFrameByFrame(f, test::FrameCodec::kFfmpegMjpeg); },
            12, 5, 1, 1, 0},
        VideoCase{"mpeg4.avi",
                  [](const fs::path& f) {
                    return test::WriteMedia(f, {.muxer = "avi",
                                                .encoder = "mpeg4",
                                                .frames = 12,
                                                .gop = 4,
                                                .bFrames = 2,
                                                .yuv420 = true});
                  },
                  12, 5, 2, 0, 0},
        VideoCase{"phone.mp4",
                  [](const fs::path& f) {
                    test::ClipRecipe recipe;
                    recipe.frames = 12;
                    return test::WriteClip(f, recipe);
                  },
                  12, 2, 1, 0, 2},
        // Frames that keep time of their own: each keeps its delay.
        VideoCase{"delays.gif",
                  [](const fs::path& f) {
                    test::ClipRecipe recipe;
                    recipe.muxer = "gif";
                    recipe.encoder = "gif";
                    recipe.frames = 7;
                    recipe.bFrames = 0;
                    recipe.timeScale = 100;
                    recipe.starts = {0, 10, 60, 80, 180, 183, 193};
                    return test::WriteClip(f, recipe);
                  },
                  7, 2, 1, 0, 2}),
    [](const testing::TestParamInfo<VideoCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == '.') ch = '_';
      }
      return name;
    });

// What the decode test of `file` leaves for the store, as the add command
// takes it.
std::optional<TestedFrame> DecodeTest(FrameSource& decoders, TLead& work, const fs::path& file) {
  const std::optional<FileStamp> stamp = StampOf(file);
  if (DecodeFirstFrame(decoders, work, file) != kInputOk) return std::nullopt;
  return TestedFrameOf(work, stamp);
}

// A file written again between the decode test and the store's first window
// gives the window its new picture, however little its stamp changed; an
// unchanged one is not decoded again.
TEST(ChangedFileTest, AFileWrittenSinceTheDecodeTestIsDecodedAgain) {
  const auto bmp = [](std::uint32_t colour) {
    return test::MakeBmp(
        {.width = 4, .height = 2, .pixels = std::vector<std::uint32_t>(8, colour)});
  };
  struct Case {
    const char* name;
    // Changes the tested file, which holds colour 0x102030.
    std::function<void(const fs::path&)> change;
    Rgb shown;
  };
  const Case cases[] = {
      {"Unchanged", [](const fs::path&) {}, Rgb{0x10, 0x20, 0x30}},
      {"OtherSize",
       [](const fs::path& f) {
         Write(f,
               test::MakeBmp(
                   {.width = 4, .height = 3, .pixels = std::vector<std::uint32_t>(12, 0xA0B0C0)}));
       },
       Rgb{0xA0, 0xB0, 0xC0}},
      // Same size; only the time it was written tells.
      {"SameSizeLater",
       [&](const fs::path& f) {
         const auto written = fs::last_write_time(f);
         Write(f, bmp(0xA0B0C0));
         fs::last_write_time(f, written + std::chrono::seconds(1));
       },
       Rgb{0xA0, 0xB0, 0xC0}},
      // Another file put in its place with the old size and time, as a copy
      // that keeps times does.
      {"ReplacedKeepingTimes",
       [&](const fs::path& f) {
         const auto written = fs::last_write_time(f);
         const fs::path other = f.parent_path() / "other.bmp";
         Write(other, bmp(0xA0B0C0));
         fs::last_write_time(other, written);
         fs::rename(other, f);
       },
       Rgb{0xA0, 0xB0, 0xC0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir / "photo.bmp";
    Write(file, bmp(0x102030));
    CountingDecoders decoders;
    TLead work;
    const std::optional<TestedFrame> tested = DecodeTest(decoders, work, file);
    ASSERT_TRUE(tested.has_value());
    c.change(file);
    TFrameControl store(decoders);
    ASSERT_EQ(store.InsertAfter(file, 100, &*tested), kInputOk);
    const Raster& shown = store.Select(0)->Bitmap();
    EXPECT_EQ(shown.At(0, 0), c.shown);
    EXPECT_EQ(decoders.blocks, (c.shown == Rgb{0x10, 0x20, 0x30}) ? 1 : 2);
  }
}

// A video whose first frame changed since the test: the window neither
// takes the stale frame nor its size for the budget.
TEST(ChangedFileTest, AVideoWrittenSinceTheDecodeTestIsDecodedAgain) {
  test::TempDir dir;
  const fs::path file = dir / "clip.avi";
  const fs::path other = dir / "other.avi";
  ASSERT_TRUE(test::WriteFrameByFrameAvi(file, {.codec = test::FrameCodec::kDib, .frames = 6}));
  ASSERT_TRUE(
      test::WriteFrameByFrameAvi(other, {.codec = test::FrameCodec::kFfmpegMjpeg, .frames = 6}));
  DefaultFrameSource decoders;
  TLead work;
  const std::optional<TestedFrame> tested = DecodeTest(decoders, work, file);
  ASSERT_TRUE(tested.has_value());
  fs::rename(other, file);
  TFrameControl store(decoders);
  ASSERT_EQ(store.InsertAfter(file, 100, &*tested), kInputOk);
  TFrameControl fresh(decoders);
  ASSERT_EQ(fresh.InsertAfter(file, 100), kInputOk);
  ExpectSameWindow(WindowOf(store, 0, 6), WindowOf(fresh, 0, 6));
  EXPECT_NE(store.Select(0)->Bitmap().Width(), tested->picture->Width());
}

// What the add asks of the decoders, each file a picture of 6 bytes and the
// budget 7 of them: the decode test, then only what its frame does not
// give. The pictures are those of the store decoding on its own.
TEST(TestedFrameTest, TheAddDecodesOnlyWhatTheDecodeTestDidNot) {
  using test::FakeFrameSource;
  struct Case {
    const char* name;
    FakeFrameSource::File file;
    std::vector<FakeFrameSource::Call> decodes;  // after the decode test's
    std::vector<FakeFrameSource::Call> windows;
    std::vector<FakeFrameSource::Call> engineLoads;
  };
  const Case cases[] = {
      {"still.jpg", {}, {}, {}, {}},
      // FFmpeg pages of a .png become 24-bit pictures either way.
      {"anim.png", {.decodes = false, .enginePagesIndexed = true}, {}, {}, {{"", 1, 1}}},
      {"clip.avi", {.frames = 250}, {{"", 1, 7}}, {}, {}},
      {"clip.mp4", {.frames = 250, .decodes = false}, {{"", 1, 7}}, {}, {{"", 1, 1}, {"", 1, 7}}},
      // Frame 1 of a window decoded frame by frame is the test's.
      {"mjpeg.avi", {.frames = 250, .frameByFrame = true}, {}, {{"", 1, 7}}, {}},
  };
  const auto same = [](const std::vector<FakeFrameSource::Call>& calls,
                       const std::vector<FakeFrameSource::Call>& expected) {
    if (calls.size() != expected.size()) return false;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].first != expected[i].first || calls[i].count != expected[i].count) return false;
    }
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir / c.name;
    Write(file, {});
    FakeFrameSource decoder;
    decoder.Add(file, c.file);
    TFrameControl once(decoder, 7 * 6);
    TLead work;
    const auto steps =
        AddInputFiles(once, decoder, work, {file}, InsertPosition::kAfter, AddedZoom{});
    ASSERT_EQ(steps.size(), 1U);
    ASSERT_EQ(steps[0].status, kInputOk);
    ASSERT_FALSE(decoder.decodes.empty());
    EXPECT_EQ(decoder.decodes[0].count, 1);
    decoder.decodes.erase(decoder.decodes.begin());
    EXPECT_TRUE(same(decoder.decodes, c.decodes));
    EXPECT_TRUE(same(decoder.windows, c.windows));
    EXPECT_TRUE(same(decoder.engineLoads, c.engineLoads));
    EXPECT_TRUE(decoder.frameDecodes.empty());

    TFrameControl own(decoder, 7 * 6);
    ASSERT_EQ(own.InsertAfter(file, 100), kInputOk);
    const int frames = std::min(once.TotalFrames(), 9);
    ExpectSameWindow(WindowOf(once, 0, frames), WindowOf(own, 0, frames));
    EXPECT_EQ(once.Select(0)->Bitmap().Bits(), 24);
  }
}

}  // namespace
}  // namespace dw
