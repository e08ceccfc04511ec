// Each effect on one busy panel-sized frame; every iteration is one frame.
#include "core/engine/Effects.h"

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/engine/ColorPlanes.h"
#include "core/engine/Rotate.h"
#include "tests/support/Pictures.h"

namespace {

// Runs each effect over and over on one shared noisy frame and reports the time a call takes. The
// frame is built on first use and handed out as const, so every effect starts from the same
// pixels. Most cases pass a small lambda to RunEffect, which owns the loop and the frame rate
// counter. The rotation case has a picture and a loop of its own.
const dw::Raster& PanelFrame() {
  static const dw::Raster frame = dw::test::NoisyGradient(160, 54, 96);
  return frame;
}

// DoNotOptimize keeps the compiler from dropping a result nobody reads. kIsRate divides the
// iteration count by the elapsed time, so the counter shows frames per second.
template <typename Effect>
void RunEffect(benchmark::State& state, Effect effect) {
  for (auto _ : state) benchmark::DoNotOptimize(effect(PanelFrame()));
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Intensity(benchmark::State& s) {
  RunEffect(s, [](const auto& f) { return dw::Intensity(f, 400); });
}
void BM_Contrast(benchmark::State& s) {
  RunEffect(s, [](const auto& f) { return dw::Contrast(f, 400); });
}
void BM_Sharpen(benchmark::State& s) {
  RunEffect(s, [](const auto& f) { return dw::Sharpen(f, 400); });
}
void BM_Soften(benchmark::State& s) {
  // Softening is the same function as sharpening with the amount negated.
  RunEffect(s, [](const auto& f) { return dw::Sharpen(f, -400); });
}
void BM_Invert(benchmark::State& s) {
  RunEffect(s, [](const auto& f) { return dw::Invert(f); });
}
void BM_Median3(benchmark::State& s) {
  RunEffect(s, [](const auto& f) { return dw::Median(f, 3); });
}
void BM_HistoEqualize(benchmark::State& s) {
  RunEffect(s, [](const auto& f) { return dw::HistoEqualize(f); });
}

// The lightness equalisation of the effects page: median, then the
// lightness plane equalised and merged back. 90 frames must take under 60 ms.
void BM_MedianLightnessEqualize(benchmark::State& s) {
  // The whole chain is timed as one frame. 60 ms for 90 frames is about 667 us an iteration, or
  // 1500 on the frames counter. Merging must name the same colour model as separating, or the
  // planes would be read as other components.
  RunEffect(s, [](const auto& f) {
    dw::ColorPlanes planes = dw::ColorSeparate(dw::Median(f, 3), dw::ColorModel::Hls);
    planes[1] = dw::HistoEqualize(planes[1]);
    return dw::ColorMerge(planes, dw::ColorModel::Hls);
  });
}

void BM_RotateEnlarged(benchmark::State& state) {
  const dw::Raster picture = dw::test::NoisyGradient(200, 40, 96);
  for (auto _ : state) benchmark::DoNotOptimize(dw::Rotate(picture, 3000, true, {0, 0, 0}));
}

}  // namespace

BENCHMARK(BM_Intensity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contrast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sharpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Soften)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Invert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Median3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoEqualize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MedianLightnessEqualize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateEnlarged)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
