// The main window's start-up on the offscreen platform: from construction
// (settings read, every control built) to shown (creation handler run, the
// shipped catalog applied), and applying the shipped catalog alone. Goals:
// 0.5 s for the window, 20 ms for the catalog; goal_ratio is the measured
// time over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/CatalogPath.h"
#include "app/ui/Application.h"
#include "app/ui/ApplyMessageCatalog.h"
#include "app/ui/Picmunit1.h"
#include "app/ui/WindowFont.h"
#include "shell/ui/QtPrompter.h"

namespace {

constexpr double kWindowGoalSeconds = 0.5;
constexpr double kCatalogGoalSeconds = 0.020;

using Clock = std::chrono::steady_clock;

// Times `run` once per iteration (the work between the calls of `pause`
// left out) and reports the mean over `goalSeconds`.
template <class Pause, class Run>
void Measure(benchmark::State& state, double goalSeconds, Pause pause, Run run) {
  double total = 0.0;
  for (auto _ : state) {
    pause();
    const Clock::time_point begin = Clock::now();
    run();
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    total += elapsed.count();
  }
  state.counters["goal_ratio"] = total / static_cast<double>(state.iterations()) / goalSeconds;
}

void BM_WindowConstructedToShown(benchmark::State& state) {
  dw::QtPrompter prompter;
  Measure(
      state, kWindowGoalSeconds, [] {},
      [&] {
        dw::TForm1 window(prompter);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
      });
}
BENCHMARK(BM_WindowConstructedToShown)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ApplyShippedCatalogToTheWindow(benchmark::State& state) {
  const std::filesystem::path catalog = dw::CatalogPath(dw::ProgramPath());
  if (!std::filesystem::is_regular_file(catalog)) {
    state.SkipWithError("no shipped catalog in the build's data folder");
    return;
  }
  dw::QtPrompter prompter;
  dw::TForm1 window(prompter);
  window.show();
  Measure(
      state, kCatalogGoalSeconds,
      // The catalog appends to the lists; each run starts from empty ones.
      [&] {
        for (QComboBox* list : window.findChildren<QComboBox*>()) list->clear();
      },
      [&] {
        benchmark::DoNotOptimize(
            dw::ApplyMessageCatalog(window, dw::MessageCatalog::Load(catalog)));
      });
}
BENCHMARK(BM_ApplyShippedCatalogToTheWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  dw::Application app(argc, argv);
  dw::UseJapaneseFont();
  const std::chrono::duration<double, std::milli> appStart =
      std::chrono::steady_clock::now() - started;
  std::printf("application object and font: %.1f ms\n", appStart.count());

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
