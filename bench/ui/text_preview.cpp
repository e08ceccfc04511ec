// The text page on the offscreen platform with a 90-frame animation and a
// text of 3 lines at 36 points with an outline, turned by 45 degrees: one
// preview (rendering, combining, reduction, compression preview and the
// pane; goal 3 ms median) and one insertion into all 90 frames (goal
// 40 ms median). goal_ratio is the median over the goal, so below 1 meets
// it.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <chrono>
#include <functional>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "bench/ui/WindowBench.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/ui/LeadView.h"
#include "core/ui/UpDown.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "shell/ControlState.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/ui/Child.h"

namespace {

constexpr int kFrames = 90;

using Clock = std::chrono::steady_clock;

// Times `step` on the text page of a window set up as above.
void RunOnTextPage(benchmark::State& state, double goalSeconds,
                   const std::function<void(dw::TextPage&)>& step) {
  dw::QtPrompter prompter;
  dw::TForm1 window(prompter);
  window.show();
  QCoreApplication::processEvents();
  for (int i = 0; i < kFrames; ++i) {
    const dw::Raster colour = dw::bench::BusyPanelFrame(i);
    window.Output.Insert(-1, colour, dw::ReduceToDeviceLevels(colour, dw::Dither::Burkes));
  }
  dw::Child<dw::FrameStrip>(window, "Panel11")->UpdateFrameCount();
  window.SetControlState(dw::kStateOutputFrames);
  dw::TextPage& page = *dw::Child<dw::TextPage>(window, "TabSheet3");
  dw::Child<QTabWidget>(window, "pc")->setCurrentWidget(&page);
  auto* memo = dw::Child<QPlainTextEdit>(page, "Memo1");
  auto* sizeUpDown = dw::Child<dw::UpDown>(page, "udFont");
  auto* decorationList = dw::Child<QComboBox>(page, "cbFEffect");
  auto* angleBar = dw::Child<QSlider>(page, "tbFontAngle");
  auto* view = dw::Child<dw::LeadView>(page, "LeadFont");
  memo->setPlainText(QStringLiteral("ドット\nDots 16\n文字"));
  sizeUpDown->setValue(36);
  decorationList->setCurrentIndex(1);
  angleBar->setValue(45);
  QCoreApplication::processEvents();
  if (page.RenderedText().text.Width() < 100) {
    state.SkipWithError("the text did not render");
    return;
  }

  std::vector<double> times;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    step(page);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view->Lead().Bitmap().Data());
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
  }
  dw::bench::ReportMedian(state, times, goalSeconds);
}

void BM_TextPreview(benchmark::State& state) {
  RunOnTextPage(state, 0.003, [](dw::TextPage& page) { page.DrawFont(); });
}
BENCHMARK(BM_TextPreview)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_InsertTextInto90Frames(benchmark::State& state) {
  RunOnTextPage(state, 0.040, [](dw::TextPage& page) { page.InsertTextRange(1, kFrames); });
}
BENCHMARK(BM_InsertTextInto90Frames)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return dw::bench::RunOffscreen(argc, argv); }
