#pragma once

// Shared by the window's benchmarks: the program's own application object
// on Qt's offscreen platform, and the median of a series of step times with
// its ratio to the goal (goal_ratio below 1 meets it).
#include <benchmark/benchmark.h>

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/ui/Application.h"
#include "core/engine/Raster.h"

namespace dw::bench {

// A frame of the panel's size with detail enough to make the compression
// preview and the encoder work; `tag` makes each frame its own.
inline Raster BusyPanelFrame(int tag) {
  Raster frame(160, 54, 24);
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const auto v = static_cast<std::uint8_t>((x * 7 + y * 13 + tag * 29) ^ (x * y));
      frame.Set(x, y, {v, static_cast<std::uint8_t>(v / 2), static_cast<std::uint8_t>(255 - v)});
    }
  }
  return frame;
}

inline void ReportMedian(benchmark::State& state, std::vector<double> seconds, double goalSeconds) {
  if (seconds.empty()) return;
  const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  std::nth_element(seconds.begin(), middle, seconds.end());
  state.counters["median_ms"] = *middle * 1000.0;
  state.counters["goal_ratio"] = *middle / goalSeconds;
}

inline int RunOffscreen(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace dw::bench
