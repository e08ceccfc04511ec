// One press of the execute button with 90 frames, the input frames already
// decoded: the movement across full-HD frames (a cut and a resize a frame)
// and the dissolve, each with the reduction of every frame as it goes into
// the output frames. Goal: 100 ms, so the press feels immediate.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "edit/OutputFrames.h"
#include "input/Picmcut.h"
#include "shell/InsertMadeFrames.h"
#include "tests/support/Pictures.h"

namespace {

constexpr int kFrames = 90;
constexpr double kGoalMs = 100.0;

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
BENCHMARK_CAPTURE(BM_Generate90Frames, Movement, dw::MakeMethod::kMovement)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate90Frames, Dissolve, dw::MakeMethod::kDissolve)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
