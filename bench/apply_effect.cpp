// Applying the heaviest effect (index 6: median, then lightness
// equalisation) to all 90 frames of a busy animation, with the undo snapshot
// and the reduction of every frame to the device levels. Goal: 60 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "edit/OutputFrames.h"
#include "tests/support/FrameLists.h"

namespace {

constexpr int kFrames = 90;
constexpr double kGoalMs = 60.0;

// Ninety busy panel frames and their device frames, with a full history.
const dw::OutputFrames& Animation() {
  static const dw::OutputFrames frames = [] {
    dw::OutputFrames made = dw::test::MakeOutputFrames(kFrames);
    for (int i = 0; i < dw::OutputFrames::kUndoDepth; ++i) {
      made.ApplyToAll(dw::Effect::kNone, 0, dw::Dither::Burkes);
    }
    return made;
  }();
  return frames;
}

// Each run starts from the same busy frames and a full history, so every
// run does the same work as a press in steady use.
void BM_ApplyEffect6To90Frames(benchmark::State& state) {
  double totalMs = 0;
  for (auto _ : state) {
    dw::OutputFrames frames = Animation();
    const auto start = std::chrono::steady_clock::now();
    frames.ApplyToAll(dw::Effect::kNoiseFilterAndEqualize, 0, dw::Dither::Burkes);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    totalMs += elapsed.count() * 1000.0;
  }
  const double ms = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = ms;
  state.counters["ratio_to_60ms"] = ms / kGoalMs;
}
BENCHMARK(BM_ApplyEffect6To90Frames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
