// One press of the execute button with 90 frames.
//
// The input frames already decoded: the movement across full-HD frames (a
// cut and a resize a frame) and the dissolve, each with the reduction of
// every frame as it goes into the output frames. Goal: 100 ms, so the press
// feels immediate.
//
// From a video through the input store, from the add on: 90 movement frames
// with the start area on frame 1 and the end area on frame 300 of a 720 x 576
// Motion JPEG, MPEG-4 and H.264 AVI and of a 1920 x 1080 H.264 MP4, against
// the decoding libraries alone decoding the 300 frames (libjpeg-turbo for
// Motion JPEG, libavcodec and libswscale for the others). Goal: at most 1.3
// times.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/InputBench.h"
#include "core/AreaGeometry.h"
#include "edit/OutputFrames.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/InputStoreFrames.h"
#include "input/Picmcut.h"
#include "shell/InsertMadeFrames.h"
#include "tests/support/Pictures.h"

namespace {

constexpr int kFrames = 90;
constexpr double kGoalMs = 100.0;
constexpr int kVideoFrames = 300;
constexpr double kVideoGoalRatio = 1.3;

// Full-HD input frames, three different pictures in turn.
class DecodedFrames : public dw::InputFrames {
 public:
  const dw::Raster& Frame(int number) override {
    static const std::array<dw::Raster, 3> pictures = {
        dw::test::BusyPicture(1920, 1080, 0, 255, 1), dw::test::BusyPicture(1920, 1080, 0, 255, 2),
        dw::test::BusyPicture(1920, 1080, 0, 255, 3)};
    return pictures[static_cast<std::size_t>(number % 3)];
  }
};

dw::CropArea Area(int left, int top, int right, int bottom, int frame) {
  dw::CropArea area;
  area.Left = left;
  area.Top = top;
  area.Right = right;
  area.Bottom = bottom;
  area.frameNumber = frame;
  area.pictureWidth = 1920;
  area.pictureHeight = 1080;
  return area;
}

void BM_Generate90Frames(benchmark::State& state, dw::MakeMethod method) {
  DecodedFrames input;
  // From a small area on frame 1 to most of frame 300: a zoom out and a pan.
  dw::MakeRequest request;
  request.start = Area(100, 100, 303, 155, 1);
  request.end = Area(200, 150, 1824, 590, 300);
  request.frames = kFrames;
  request.choice = {method, false};
  double totalMs = 0;
  for (auto _ : state) {
    dw::OutputFrames frames;
    const auto start = std::chrono::steady_clock::now();
    dw::InsertMadeFrames(frames, 0, dw::MakeFrames(request, input), dw::Dither::Burkes);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(frames.Count());
    state.SetIterationTime(elapsed.count());
    totalMs += elapsed.count() * 1000.0;
  }
  const double ms = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = ms;
  state.counters["ratio_to_100ms"] = ms / kGoalMs;
}
void BM_MovementFromVideo(benchmark::State& state, const dw::bench::Codec& codec, const char* muxer,
                          int width, int height) {
  if (codec.encoder == nullptr) {
    std::printf("%s: this libavcodec has no encoder for it; case skipped\n", codec.name);
    state.SkipWithError("no encoder");
    return;
  }
  const dw::bench::Video* video = dw::bench::MadeVideo(codec, kVideoFrames, muxer, width, height);
  if (video == nullptr) {
    state.SkipWithError("the video could not be made");
    return;
  }
  // From the whole picture (at the panel view's proportions) on frame 1 to a
  // detail on frame 300.
  dw::MakeRequest request;
  request.start = dw::CentredArea(width, height, 203, 55);
  request.start.frameNumber = 1;
  request.end = dw::CentredArea(width / 4, height / 4, 203, 55);
  request.end.frameNumber = kVideoFrames;
  request.end.pictureWidth = width;
  request.end.pictureHeight = height;
  request.frames = kFrames;
  dw::DefaultFrameSource decoders;
  std::unique_ptr<dw::TFrameControl> store;
  const auto ours = [&] {
    store = std::make_unique<dw::TFrameControl>(decoders);
    if (store->InsertAfter(video->file, 100) != dw::kInputOk) return false;
    dw::InputStoreFrames input(*store);
    dw::MakeRequest made = request;
    dw::OutputFrames frames;
    dw::InsertMadeFrames(frames, 0, dw::MakeFrames(made, input), dw::Dither::Burkes);
    return frames.Count() == kFrames;
  };
  dw::bench::VideoReference reference(codec.id);
  if (!ours()) {
    state.SkipWithError("the generation did not make its frames");
    return;
  }
  dw::bench::TimeAgainst(
      state, kVideoGoalRatio,
      [&] {
        store.reset();
        reference.Release();
      },
      [&] { benchmark::DoNotOptimize(ours()); }, [&] { reference.Decode(*video, false); },
      [&] { reference.Decode(*video, true); });
}

BENCHMARK_CAPTURE(BM_Generate90Frames, Movement, dw::MakeMethod::kMovement)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate90Frames, Dissolve, dw::MakeMethod::kDissolve)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_MovementFromVideo, mjpeg_avi, dw::bench::kMjpeg, "avi", 720, 576)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MovementFromVideo, mpeg4_avi, dw::bench::kMpeg4, "avi", 720, 576)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MovementFromVideo, h264_avi, dw::bench::kH264, "avi", 720, 576)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MovementFromVideo, h264_mp4_1080p, dw::bench::kH264, "mp4", 1920, 1080)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
