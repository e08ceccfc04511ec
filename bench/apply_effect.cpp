// Applying the heaviest effect (index 6: median, then lightness
// equalisation) to all 90 frames of a busy animation, with the undo snapshot
// and the reduction of every frame to the device levels. Goal: 60 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/engine/TLead.h"
#include "edit/ApplyToAllFrames.h"
#include "edit/Undoctl.h"
#include "tests/support/FrameLists.h"

namespace {

constexpr int kFrames = 90;
constexpr int kHeaviestEffect = 6;
constexpr double kGoalMs = 60.0;

// Ninety busy panel frames and their device frames.
const dw::test::FrameLists& Animation() {
  static const dw::test::FrameLists frames = dw::test::MakeFrameLists(kFrames);
  return frames;
}

// Each run starts from the same busy frames and a full history, so every
// run does the same work as a press in steady use.
void BM_ApplyEffect6To90Frames(benchmark::State& state) {
  dw::TUndoControl undo(10);
  dw::test::FrameLists frames = Animation();
  for (int i = 0; i < 10; ++i) undo.AddSnapshot(0, kFrames, &frames.device, &frames.colour);
  double totalMs = 0;
  for (auto _ : state) {
    frames = Animation();
    const auto start = std::chrono::steady_clock::now();
    dw::ApplyToAllFrames(frames.colour, frames.device, undo, kHeaviestEffect, 0, 0);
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
