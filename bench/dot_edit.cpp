// The dot page's domain work: a flood fill of a whole panel frame (goal:
// at most 0.2 ms), and duplicating or moving a frame in a strip of 90 with
// its undo record (goal: at most 2 ms each).
#include <benchmark/benchmark.h>

#include <utility>

#include "core/engine/Raster.h"
#include "edit/DotLevels.h"
#include "edit/OutputFrames.h"
#include "tests/support/FrameLists.h"

namespace {

constexpr int kFrames = 90;

// Every dot of a blank panel frame filled, then filled back, so that each
// fill walks the whole frame.
void BM_FloodFillWholeFrame(benchmark::State& state) {
  dw::Raster frame(160, 54, 2);
  dw::DotLevel level = 3;
  for (auto _ : state) {
    frame = dw::FloodFill(std::move(frame), {80, 27}, level);
    level = 3 - level;
    benchmark::DoNotOptimize(frame.Data());
  }
}
BENCHMARK(BM_FloodFillWholeFrame)->Unit(benchmark::kMicrosecond);

// A fill on a busy frame: many small regions of one level, the worst case
// for the runs a fill queues.
void BM_FloodFillCheckerboardRows(benchmark::State& state) {
  dw::Raster frame(160, 54, 2);
  for (int y = 0; y < 54; ++y) {
    for (int x = 0; x < 160; ++x) frame.SetIndex(x, y, (x % 2 == 0 || y % 2 == 0) ? 0 : 1);
  }
  dw::DotLevel level = 2;
  for (auto _ : state) {
    frame = dw::FloodFill(std::move(frame), {0, 0}, level);
    level = level == 2 ? 0 : 2;
    benchmark::DoNotOptimize(frame.Data());
  }
}
BENCHMARK(BM_FloodFillCheckerboardRows)->Unit(benchmark::kMicrosecond);

// The 90th frame made by duplicating the middle one of 89, with its undo
// record; the undo that takes it back is left out of the timing.
void BM_DuplicateInAStripOf90(benchmark::State& state) {
  dw::OutputFrames frames = dw::test::MakeOutputFrames(kFrames - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(frames.Duplicate(44));
    state.PauseTiming();
    frames.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DuplicateInAStripOf90)->Unit(benchmark::kMicrosecond);

// The middle frame of 90 moved back and forth, each move recorded on a
// history that is full after the first ten, as in steady use.
void BM_MoveInAStripOf90(benchmark::State& state) {
  dw::OutputFrames frames = dw::test::MakeOutputFrames(kFrames);
  int index = 45;
  int delta = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frames.Move(index, delta));
    index += delta;
    delta = -delta;
  }
}
BENCHMARK(BM_MoveInAStripOf90)->Unit(benchmark::kMicrosecond);

// One stroke's record and one step of it: what a pencil press costs the
// domain before the page paints.
void BM_PencilStepWithItsRecord(benchmark::State& state) {
  dw::OutputFrames frames = dw::test::MakeOutputFrames(kFrames);
  int x = 0;
  for (auto _ : state) {
    frames.BeginDotEdit(45);
    frames.SetDeviceFrame(45, dw::DrawLine(frames.Device().BitmapListItem(45), {x, 0},
                                           {x + 3, 53}, 3));
    x = (x + 1) % 160;
  }
}
BENCHMARK(BM_PencilStepWithItsRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
