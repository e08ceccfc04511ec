// Device-level reduction and the compression preview on a busy panel frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/CompressionPreview.h"
#include "core/DitherMethods.h"
#include "core/ReduceToDeviceLevels.h"
#include "tests/support/Pictures.h"
#include "tests/support/PlainJpeg.h"

namespace {

using dw::Raster;
using dw::test::PlainDecode;
using dw::test::PlainEncode;

constexpr double kReduceGoalMicros = 200.0;
constexpr double kPreviewGoalRatio = 1.3;
constexpr int kTimingRuns = 400;

Raster BusyFrame() { return dw::test::NoisyGradient(160, 54, 60); }

template <typename F>
double MeanMicros(F&& f) {
  f();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimingRuns; ++i) f();
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count() / kTimingRuns;
}

void BM_ReduceToDeviceLevels(benchmark::State& state) {
  const dw::Dither dither = dw::DitherForItem(static_cast<int>(state.range(0)));
  const Raster frame = BusyFrame();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(dw::ReduceToDeviceLevels(frame, dither));
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  const double micros = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = micros;
  state.counters["goal_ratio"] = micros / kReduceGoalMicros;
}
BENCHMARK(BM_ReduceToDeviceLevels)->ArgName("dither_item")->DenseRange(0, 3);

constexpr int kQualities[] = {90, 45, 22, 11, 5, 2, 1};

void RunPreview(benchmark::State& state, const Raster& frame) {
  dw::CompressionPreviewer previewer;
  for (auto _ : state) benchmark::DoNotOptimize(previewer.Preview(frame, 1));
  const dw::CompressionPreviewResult result = previewer.Preview(frame, 1);
  const double preview = MeanMicros([&] { benchmark::DoNotOptimize(previewer.Preview(frame, 1)); });
  // The goal's reference: one encode and decode at the quality it ends on.
  const double plain = MeanMicros(
      [&] { benchmark::DoNotOptimize(PlainDecode(PlainEncode(frame, result.quality))); });
  // The search done plainly: every quality it tries encoded in full, then
  // one decode.
  const double sequence = MeanMicros([&] {
    for (int i = 0; i + 1 < result.encodings; ++i) {
      benchmark::DoNotOptimize(PlainEncode(frame, kQualities[i]));
    }
    benchmark::DoNotOptimize(PlainDecode(PlainEncode(frame, result.quality)));
  });
  state.counters["quality"] = result.quality;
  state.counters["encodings"] = result.encodings;
  state.counters["preview_us"] = preview;
  state.counters["plain_us"] = plain;
  state.counters["ratio"] = preview / plain;
  state.counters["goal_ratio"] = preview / plain / kPreviewGoalRatio;
  state.counters["sequence_us"] = sequence;
  state.counters["ratio_to_sequence"] = preview / sequence;
}

void BM_CompressionPreviewBusy(benchmark::State& state) { RunPreview(state, BusyFrame()); }
BENCHMARK(BM_CompressionPreviewBusy);

// What the panes really show: a dithered device frame in background shades.
void BM_CompressionPreviewDeviceFrame(benchmark::State& state) {
  const Raster device = dw::ReduceToDeviceLevels(BusyFrame(), dw::Dither::Burkes);
  RunPreview(state, dw::ApplyBackgroundColor(device, dw::ColorLevels{}, 63));
}
BENCHMARK(BM_CompressionPreviewDeviceFrame);

// A frame that fits at the first quality: one encoding, so the ratio shows
// what the previewer adds to a single plain round trip.
void BM_CompressionPreviewSmooth(benchmark::State& state) {
  RunPreview(state, dw::test::NoisyGradient(160, 54, 2));
}
BENCHMARK(BM_CompressionPreviewSmooth);

}  // namespace

BENCHMARK_MAIN();
