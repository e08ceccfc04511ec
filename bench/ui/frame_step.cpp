// One frame step in the frame strip of a 90-frame animation on the offscreen
// platform: the Next button pressed, both panes updated (the compression
// preview included) and painted. Goal: 2 ms median; goal_ratio is the
// median over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSlider>
#include <QToolButton>
#include <chrono>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "bench/ui/WindowBench.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/ui/LeadView.h"
#include "edit/ui/FrameStrip.h"
#include "shell/ControlState.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/ui/Child.h"

namespace {

constexpr double kGoalSeconds = 0.002;
constexpr int kFrames = 90;

using Clock = std::chrono::steady_clock;

void BM_FrameStep(benchmark::State& state) {
  dw::QtPrompter prompter;
  dw::TForm1 window(prompter);
  window.show();
  QCoreApplication::processEvents();
  for (int i = 0; i < kFrames; ++i) {
    const dw::Raster colour = dw::bench::BusyPanelFrame(i);
    window.Output.Insert(-1, colour, dw::ReduceToDeviceLevels(colour, dw::Dither::Burkes));
  }
  dw::FrameStrip& strip = *dw::Child<dw::FrameStrip>(window, "Panel11");
  auto* frameBar = dw::Child<QSlider>(strip, "tbOutPre");
  auto* nextButton = dw::Child<QToolButton>(strip, "abbOutPreNext");
  const dw::LeadView& preview = *dw::Child<dw::LeadView>(window, "LeadMono");
  strip.UpdateFrameCount();
  window.SetControlState(dw::kStateOutputFrames);
  frameBar->setValue(1);
  if (!nextButton->isEnabled()) {
    state.SkipWithError("the Next button stayed disabled");
    return;
  }
  QCoreApplication::processEvents();

  std::vector<double> times;
  for (auto _ : state) {
    // At the end the strip goes back to the start, outside the measurement.
    if (frameBar->value() == kFrames) {
      frameBar->setValue(1);
      QCoreApplication::processEvents();
    }
    const Clock::time_point begin = Clock::now();
    nextButton->click();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(preview.Lead().Bitmap().Data());
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
  }
  dw::bench::ReportMedian(state, times, kGoalSeconds);
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return dw::bench::RunOffscreen(argc, argv); }
