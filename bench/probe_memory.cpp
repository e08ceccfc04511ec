// The peak resident memory (VmHWM) of dotwright-cli probe on a 10-second
// 1080p H.264 clip made by the ffmpeg command as phones write it (B-frames,
// a key frame every 60). Goal: at most 60 MB. program_MB is the same
// figure for a probe that stops at once (a missing file): what the program
// and its libraries take before any reading.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoalMB = 60;

void BM_ProbePeakMemory(benchmark::State& state) {
  const dw::test::TempDir folder;
  const fs::path clip = folder / "1080p.mp4";
  const std::string make =
      "ffmpeg -v error -y -f lavfi -i testsrc2=s=1920x1080:r=30:d=10 -c:v libx264 -preset "
      "veryfast -bf 2 -g 60 -pix_fmt yuv420p " +
      clip.string() + " </dev/null";
  if (std::system(make.c_str()) != 0) {
    state.SkipWithError("the ffmpeg command did not make the clip (libx264?)");
    return;
  }
  double peakMB = 0;
  double programMB = 0;
  for (auto _ : state) {
    const dw::bench::ChildRun probe = dw::bench::RunChild({DOTWRIGHT_CLI, "probe", clip.string()});
    if (!probe.ok) {
      state.SkipWithError("dotwright-cli probe failed");
      return;
    }
    peakMB = std::max(peakMB, probe.peakMB);
    programMB = std::max(
        programMB,
        dw::bench::RunChild({DOTWRIGHT_CLI, "probe", (folder / "missing.mp4").string()}).peakMB);
    state.SetIterationTime(probe.seconds);
  }
  state.counters["peak_MB"] = peakMB;
  state.counters["program_MB"] = programMB;
  state.counters["goal_ratio"] = peakMB / kGoalMB;
}
BENCHMARK(BM_ProbePeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
