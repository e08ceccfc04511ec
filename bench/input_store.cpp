// The input store with real files and the program's own decoders.
//
// Memory: peak memory while a 250-frame 720 x 576 video is the current
// source, from adding it through browsing every frame forwards and back
// (five windows decoded). Goal: at most one 100-frame window (100 x 720 x
// 576 x 3 bytes) + 80 MB. Measured, not computed: the kernel's high-water
// mark of this process's resident memory (VmHWM, reset just before), less
// the resident memory before the add, with the heap's free memory given
// back first so none of it is counted as the store's or hides the store's.
// Everything the add and the browsing touch counts: pictures, decoders, the
// AVI index, the decode test's picture, memory the heap keeps after a free.
//
// Time: adding a 24-megapixel JPEG the way the add command does (the decode
// test, whose picture the store's window takes over), against one
// libjpeg-turbo decode of the same bytes from memory into a buffer kept
// between runs. Goal: at most 1.2 times. held_ref_ms decodes into fresh
// memory, as every new picture lands.
//
// Time: the run of input frames frame generation reads, 90 frames spread
// evenly over frames 1..300 of a 720 x 576 AVI, through the store from the
// add on (InsertAfter, then Select of each frame in turn), against the
// decoding libraries alone decoding all 300 frames from memory, which is what
// reading each window whole comes to: libjpeg-turbo for Motion JPEG,
// libavcodec and libswscale (as in the decoding benchmark) for MPEG-4 and
// H.264. held_ref_ms keeps every picture in a buffer of its own. Goals: at
// most 0.4 times for Motion JPEG, whose windows decode only the frames
// asked for (90 of 300 is 0.3); at most 1.15 times for the others, whose
// windows are read whole, as in the decoding benchmark.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/InputBench.h"
#include "core/PictureMemory.h"
#include "core/engine/TLead.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/InputCommands.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/PlainJpeg.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = dw::bench::kVideoWidth;
constexpr int kHeight = dw::bench::kVideoHeight;
constexpr int kFrames = 250;
constexpr double kWindowBytes = double{dw::TFrameData::kWindow} * kWidth * kHeight * 3;
constexpr double kMemoryGoalBytes = kWindowBytes + 80e6;
// Windows at 0 (the add), 100 and 200 going forwards, then 100 and 0 again.
constexpr int kWindowsDecoded = 5;

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr int kPhotoQuality = 90;
constexpr double kAddGoal = 1.2;
constexpr int kRuns = 10;
constexpr double kMjpegRunGoal = 0.4;
constexpr double kCodecRunGoal = 1.15;

void BM_PeakWhileVideoCurrent(benchmark::State& state, const char* name, const char* encoder,
                              int bFrames, int qscale) {
  if (encoder == nullptr) {
    std::printf("%s: this libavcodec has no encoder for it; case skipped\n", name);
    state.SkipWithError("no encoder");
    return;
  }
  const fs::path file = dw::bench::Folder() / (std::string(name) + ".avi");
  dw::test::MediaRecipe recipe;
  recipe.muxer = "avi";
  recipe.encoder = encoder;
  recipe.frames = kFrames;
  recipe.width = kWidth;
  recipe.height = kHeight;
  recipe.gop = 25;
  recipe.bFrames = bFrames;
  recipe.qscale = qscale;
  recipe.yuv420 = true;
  if (!dw::test::WriteMedia(
          file, recipe, [](int i) { return dw::test::ScenePicture(kWidth, kHeight, 3 * i, i); })) {
    state.SkipWithError("the video could not be made");
    return;
  }
  dw::KeepPictureMemory();
  dw::DefaultFrameSource decoders;
  double peak = 0;
  double held = 0;
  double faultsPerWindow = 0;
  for (auto _ : state) {
    dw::TLead work;
    malloc_trim(0);
    const double before = dw::bench::StatusBytes("VmRSS");
    if (!dw::bench::ResetPeak() || before < 0) {
      state.SkipWithError("resident memory cannot be read or reset");
      return;
    }
    const long faults = dw::bench::PageFaults();
    {
      dw::TFrameControl store(decoders);
      const auto steps = dw::AddInputFiles(store, decoders, work, {file},
                                           dw::InsertPosition::kAfter, dw::AddedZoom{});
      if (steps.size() != 1 || steps[0].status != 0 || store.TotalFrames() != kFrames) {
        state.SkipWithError("the video was not added");
        return;
      }
      for (int i = 0; i < kFrames; ++i) store.Select(i);
      for (int i = kFrames - 1; i >= 0; --i) store.Select(i);
      const dw::TLead& window = *store.CurrentControl();
      held = 0;
      for (int i = 0; i < window.BitmapListCount(); ++i) {
        held += static_cast<double>(window.BitmapListItem(i).DataSize());
      }
      peak = dw::bench::StatusBytes("VmHWM") - before;
    }
    faultsPerWindow = static_cast<double>(dw::bench::PageFaults() - faults) / kWindowsDecoded;
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["window_MB"] = held / 1e6;
  state.counters["goal_MB"] = kMemoryGoalBytes / 1e6;
  state.counters["goal_ratio"] = peak / kMemoryGoalBytes;
  state.counters["faults_per_window"] = faultsPerWindow;
}

struct Photo {
  fs::path file;
  std::vector<std::uint8_t> bytes;
};

const Photo& MadePhoto() {
  static const Photo photo = [] {
    Photo made{
        dw::bench::Folder() / "photo.jpg",
        dw::test::PlainEncode(dw::test::ScenePicture(kPhotoWidth, kPhotoHeight), kPhotoQuality)};
    std::ofstream(made.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(made.bytes.data()),
               static_cast<std::streamsize>(made.bytes.size()));
    return made;
  }();
  return photo;
}

void BM_Add24MegapixelJpeg(benchmark::State& state) {
  const Photo& photo = MadePhoto();
  dw::DefaultFrameSource decoders;
  dw::TLead work;
  std::unique_ptr<dw::TFrameControl> store;
  const auto add = [&] {
    store = std::make_unique<dw::TFrameControl>(decoders);
    const auto steps = dw::AddInputFiles(*store, decoders, work, {photo.file},
                                         dw::InsertPosition::kAfter, dw::AddedZoom{});
    return steps.size() == 1 && steps[0].status == 0 && store->TotalFrames() == 1;
  };
  if (!add()) {
    state.SkipWithError("the picture was not added");
    return;
  }
  dw::bench::JpegReference jpeg;
  dw::bench::RgbBuffer one;
  dw::bench::RgbBuffer fresh;
  dw::bench::TimeAgainst(
      state, kAddGoal,
      [&] {
        store.reset();
        work.ClearBitmapList();
        fresh = {};
      },
      [&] { benchmark::DoNotOptimize(add()); }, [&] { jpeg.Decode(photo.bytes, one); },
      [&] { jpeg.Decode(photo.bytes, fresh); });
  state.counters["MB_file"] = static_cast<double>(photo.bytes.size()) / 1e6;
}

constexpr int kRunFrames = 300;
constexpr int kRunLength = 90;

// 1-based frame numbers from 1 to kRunFrames, evenly spread.
std::array<int, kRunLength> SparseRun() {
  std::array<int, kRunLength> run{};
  for (int k = 0; k < kRunLength; ++k) {
    run[static_cast<std::size_t>(k)] =
        1 + (k * (kRunFrames - 1) + (kRunLength - 1) / 2) / (kRunLength - 1);
  }
  return run;
}

void BM_SparseRun(benchmark::State& state, const dw::bench::Codec& codec, double goal) {
  if (codec.encoder == nullptr) {
    std::printf("%s: this libavcodec has no encoder for it; case skipped\n", codec.name);
    state.SkipWithError("no encoder");
    return;
  }
  const dw::bench::Video* video = dw::bench::MadeVideo(codec, kRunFrames);
  if (video == nullptr) {
    state.SkipWithError("the video could not be made");
    return;
  }
  const std::array<int, kRunLength> run = SparseRun();
  dw::DefaultFrameSource decoders;
  std::unique_ptr<dw::TFrameControl> store;
  const auto ours = [&] {
    store = std::make_unique<dw::TFrameControl>(decoders);
    if (store->InsertAfter(video->file, 100) != dw::kInputOk) return false;
    for (const int number : run) {
      store->Select(number - 1);
      if (!store->Current()->HoldsFrame(number - 1)) return false;
    }
    return true;
  };

  dw::bench::VideoReference reference(codec.id);
  // Both end on frame 300, which must be the same picture.
  reference.Decode(*video, false);
  if (!ours() || !dw::bench::SamePicture(store->CurrentControl()->Bitmap(), reference.Last())) {
    state.SkipWithError("the store's pictures differ from the reference's");
    return;
  }
  dw::bench::TimeAgainst(
      state, goal,
      [&] {
        store.reset();
        reference.Release();
      },
      [&] { benchmark::DoNotOptimize(ours()); }, [&] { reference.Decode(*video, false); },
      [&] { reference.Decode(*video, true); });
  state.counters["kB_per_frame"] = dw::bench::KilobytesPerFrame(*video);
}

BENCHMARK_CAPTURE(BM_PeakWhileVideoCurrent, mjpeg, "mjpeg", "mjpeg", 0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakWhileVideoCurrent, h264, "h264",
                  dw::bench::FirstEncoder(dw::bench::kH264Encoders), 2, 0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Add24MegapixelJpeg)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SparseRun, mjpeg, dw::bench::kMjpeg, kMjpegRunGoal)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SparseRun, mpeg4, dw::bench::kMpeg4, kCodecRunGoal)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SparseRun, h264, dw::bench::kH264, kCodecRunGoal)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
