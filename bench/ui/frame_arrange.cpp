// The frame strip's frame steps in a strip of 89 and 90 frames on the
// offscreen platform: the button pressed, the lists changed and recorded,
// the strip and both panes updated and painted. Goal: 2 ms median;
// goal_ratio is the median over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSlider>
#include <QToolButton>
#include <chrono>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "bench/ui/WindowBench.h"
#include "core/ReduceToDeviceLevels.h"
#include "edit/ui/FrameStrip.h"
#include "shell/ControlState.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/ui/Child.h"

namespace {

constexpr double kGoalSeconds = 0.002;
constexpr int kFrames = 90;

using Clock = std::chrono::steady_clock;

// A window whose strip shows frame 45 of `frames`.
void Fill(dw::TForm1& window, int frames) {
  window.show();
  QCoreApplication::processEvents();
  for (int i = 0; i < frames; ++i) {
    const dw::Raster colour = dw::bench::BusyPanelFrame(i);
    window.Output.Insert(-1, colour, dw::ReduceToDeviceLevels(colour, dw::Dither::Burkes));
  }
  window.SetControlState(dw::kStateOutputFrames);
  dw::Child<dw::FrameStrip>(window, "Panel11")->ShowFrame(kFrames / 2);
  QCoreApplication::processEvents();
}

// Duplicates frame 45 of 89, making 90, and takes it back outside the
// measurement.
void BM_DuplicateButton(benchmark::State& state) {
  dw::QtPrompter prompter;
  dw::TForm1 window(prompter);
  Fill(window, kFrames - 1);
  auto* duplicate = dw::Child<QToolButton>(window, "abbOutPreDup");
  auto* undo = dw::Child<QToolButton>(window, "abbUndo");
  std::vector<double> times;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    duplicate->click();
    QCoreApplication::processEvents();
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
    if (window.Output.Count() != kFrames) {
      state.SkipWithError("the frame was not duplicated");
      return;
    }
    undo->click();
    QCoreApplication::processEvents();
  }
  dw::bench::ReportMedian(state, times, kGoalSeconds);
}
BENCHMARK(BM_DuplicateButton)->Unit(benchmark::kMillisecond)->UseManualTime();

// Moves the shown frame of 90 one place later and back, each step measured.
void BM_MoveButton(benchmark::State& state) {
  dw::QtPrompter prompter;
  dw::TForm1 window(prompter);
  Fill(window, kFrames);
  auto* later = dw::Child<QToolButton>(window, "abbOutPreLater");
  auto* earlier = dw::Child<QToolButton>(window, "abbOutPreEarlier");
  const auto* bar = dw::Child<QSlider>(window, "tbOutPre");
  std::vector<double> times;
  bool forth = true;
  for (auto _ : state) {
    const int before = bar->value();
    const Clock::time_point begin = Clock::now();
    (forth ? later : earlier)->click();
    QCoreApplication::processEvents();
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
    if (bar->value() != before + (forth ? 1 : -1)) {
      state.SkipWithError("the frame was not moved");
      return;
    }
    forth = !forth;
  }
  dw::bench::ReportMedian(state, times, kGoalSeconds);
}
BENCHMARK(BM_MoveButton)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return dw::bench::RunOffscreen(argc, argv); }
