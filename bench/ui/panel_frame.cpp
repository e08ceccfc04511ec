// One frame drawn on the panel page of a 90-frame animation on the offscreen
// platform: the panel track bar moved one on (what a playback tick does),
// the frame tinted, compressed, enlarged into the view of the shipped panel
// picture, the info area tinted, and both painted. Goal: 2 ms median;
// goal_ratio is the median over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSlider>
#include <QTabWidget>
#include <chrono>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "bench/ui/WindowBench.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/ui/LeadView.h"
#include "edit/ui/FrameStrip.h"
#include "preview/ui/PanelPage.h"
#include "shell/ControlState.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/Pictures.h"
#include "tests/support/ui/Child.h"

namespace {

constexpr double kGoalSeconds = 0.002;
constexpr int kFrames = 90;

using Clock = std::chrono::steady_clock;

void BM_PanelFrame(benchmark::State& state) {
  dw::QtPrompter prompter;
  dw::TForm1 window(prompter);
  window.show();
  QCoreApplication::processEvents();
  for (int i = 0; i < kFrames; ++i) {
    const dw::Raster colour = dw::test::BusyPicture(160, 54, 0, 255, static_cast<unsigned>(i + 1));
    window.Output.Insert(-1, colour, dw::ReduceToDeviceLevels(colour, dw::Dither::Burkes));
  }
  dw::Child<dw::FrameStrip>(window, "Panel11")->UpdateFrameCount();
  window.SetControlState(dw::kStateOutputFrames);
  dw::PanelPage& page = *dw::Child<dw::PanelPage>(window, "TabSheet4");
  auto* view = dw::Child<dw::LeadView>(page, "LeadImage");
  auto* frameBar = dw::Child<QSlider>(page, "tbPanel");
  dw::Child<QTabWidget>(window, "pc")->setCurrentWidget(&page);
  if (view->isHidden()) {
    state.SkipWithError("the shipped panel picture was not found");
    return;
  }
  QCoreApplication::processEvents();

  std::vector<double> times;
  for (auto _ : state) {
    const int next = frameBar->value() == kFrames ? 1 : frameBar->value() + 1;
    const Clock::time_point begin = Clock::now();
    frameBar->setValue(next);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view->Lead().Bitmap().Data());
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
  }
  dw::bench::ReportMedian(state, times, kGoalSeconds);
}
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return dw::bench::RunOffscreen(argc, argv); }
