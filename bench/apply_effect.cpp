// Applying the heaviest effect (index 6: median, then lightness
// equalisation) to all 90 frames of a busy animation, with the undo snapshot
// and the reduction of every frame to the device levels. Goal: 60 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/ReduceToDeviceLevels.h"
#include "core/engine/TLead.h"
#include "edit/ApplyToAllFrames.h"
#include "edit/Undoctl.h"
#include "tests/support/Pictures.h"

namespace {

constexpr int kFrames = 90;
constexpr int kHeaviestEffect = 6;
constexpr double kGoalMs = 60.0;

struct Frames {
  dw::TLead colour;
  dw::TLead device;
};

const Frames& Animation() {
  static const Frames frames = [] {
    Frames made;
    for (int i = 0; i < kFrames; ++i) {
      const dw::Raster picture = i % 2 == 0 ? dw::test::BusyPicture(160, 54, 0, 255, i)
                                            : dw::test::NoisyGradient(160, 54, 40 + i);
      made.colour.InsertBitmapListItem(-1, picture);
      made.device.InsertBitmapListItem(-1, dw::ReduceToDeviceLevels(picture, 0));
    }
    return made;
  }();
  return frames;
}

// Each run starts from the same busy frames and a full history, so every
// run does the same work as a press in steady use.
void BM_ApplyEffect6To90Frames(benchmark::State& state) {
  dw::TUndoControl undo(10);
  Frames frames = Animation();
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
