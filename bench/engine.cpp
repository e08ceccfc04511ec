#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/engine/ColorPlanes.h"
#include "core/engine/ColorRes.h"
#include "core/engine/Turn.h"
#include "tests/support/Pictures.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 54;

const std::vector<dw::Rgb> kDeviceGreys = {
    {0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};

// A panel frame with a diagonal gradient and strong noise, so every level
// and every diffusion path is exercised.
dw::Raster BusyFrame() { return dw::test::NoisyGradient(kWidth, kHeight, 64); }

void BM_ColorRes(benchmark::State& state, dw::Dither dither) {
  const dw::Raster frame = dw::ValuePlane(BusyFrame());
  for (auto _ : state) {
    dw::Raster out = dw::ColorRes(frame, 2, kDeviceGreys, dither);
    benchmark::DoNotOptimize(out.Data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("frames");
}

BENCHMARK_CAPTURE(BM_ColorRes, Burkes, dw::Dither::Burkes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ColorRes, Jjn, dw::Dither::Jjn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ColorRes, None, dw::Dither::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ColorRes, Ordered, dw::Dither::Ordered)->Unit(benchmark::kMicrosecond);

// The value plane that feeds every reduction of a colour frame.
void BM_ValuePlane(benchmark::State& state) {
  const dw::Raster frame = BusyFrame();
  for (auto _ : state) {
    dw::Raster value = dw::ValuePlane(frame);
    benchmark::DoNotOptimize(value.Data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("frames");
}

BENCHMARK(BM_ValuePlane)->Unit(benchmark::kMicrosecond);

// Every frame of a portrait phone video is turned after decoding: a Full HD
// frame should cost well under the 33 ms a frame of 30 per second lasts.
constexpr double kTurnGoalMs = 8.0;

void BM_Turned(benchmark::State& state, dw::PictureTurn turn) {
  const dw::Raster frame = dw::test::NoisyGradient(1920, 1080, 16);
  double ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    dw::Raster out = dw::Turned(frame, turn);
    benchmark::DoNotOptimize(out.Data());
    ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double perFrame = ms / static_cast<double>(state.iterations());
  state.counters["ms"] = perFrame;
  state.counters["goal_ratio"] = perFrame / kTurnGoalMs;
}

BENCHMARK_CAPTURE(BM_Turned, quarter, dw::PictureTurn{true, true, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turned, half, dw::PictureTurn{false, true, true})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
