// dotwright-cli preview of a 90-frame animation into an animated GIF: the
// panel scene of every frame (compression preview included), one palette
// for all, FFmpeg's GIF encoder. Timed as a process from its start to the
// written file, as a user runs it. Goal: 0.5 s median; goal_ratio is the
// median over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PngWriter.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kGoalSeconds = 0.5;

double Run(const std::string& command) {
  const Clock::time_point begin = Clock::now();
  const int status = std::system(command.c_str());
  const std::chrono::duration<double> elapsed = Clock::now() - begin;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed.count() : -1.0;
}

void BM_PreviewGif(benchmark::State& state) {
  const dw::test::TempDir folder;
  const std::string cli = DOTWRIGHT_CLI;
  // A busy start and end picture, so every frame of the dissolve differs
  // and the compression preview works at each.
  if (!dw::WritePng(dw::test::BusyPicture(320, 108, 0, 255, 1), folder / "a.png") ||
      !dw::WritePng(dw::test::BusyPicture(320, 108, 0, 255, 2), folder / "b.png")) {
    state.SkipWithError("the input pictures were not written");
    return;
  }
  const fs::path animation = folder / "anim.qma";
  if (Run(cli + " make " + animation.string() + " " + (folder / "a.png").string() + " " +
          (folder / "b.png").string() + " --frames 90 --method dissolve >/dev/null") < 0) {
    state.SkipWithError("the animation was not made");
    return;
  }
  const std::string preview =
      cli + " preview " + animation.string() + " " + (folder / "out.gif").string() + " >/dev/null";
  std::vector<double> times;
  for (auto _ : state) {
    const double seconds = Run(preview);
    if (seconds < 0) {
      state.SkipWithError("preview failed");
      return;
    }
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
  std::nth_element(times.begin(), middle, times.end());
  state.counters["median_s"] = *middle;
  state.counters["goal_ratio"] = *middle / kGoalSeconds;
  state.counters["gif_bytes"] = static_cast<double>(fs::file_size(folder / "out.gif"));
}
BENCHMARK(BM_PreviewGif)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
