// The dot page of a 90-frame animation on the offscreen platform, at 8x with
// the grid and both onion frames shown:
// - one pencil step: a mouse move of one dot during a stroke, the dots set,
//   and the page painted. Goal: 1 ms median;
// - the whole canvas drawn afresh and painted, as when another frame is
//   shown: on screen (the part the page shows) and whole into a picture.
//   Goal: 2 ms median.
// goal_ratio is the median over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSlider>
#include <QTabWidget>
#include <chrono>
#include <memory>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "bench/ui/WindowBench.h"
#include "core/ReduceToDeviceLevels.h"
#include "edit/ui/DotCanvas.h"
#include "edit/ui/FrameStrip.h"
#include "shell/ControlState.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/ui/Child.h"

namespace {

constexpr double kStepGoalSeconds = 0.001;
constexpr double kRepaintGoalSeconds = 0.002;
constexpr int kFrames = 90;
constexpr int kZoom = 8;

using Clock = std::chrono::steady_clock;

// Counts the paint events a widget gets, so a run that paints nothing fails.
class PaintCount : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// The window at frame 45 of 90 on the dot page, zoomed in, onion frames on.
struct DotPageWindow {
  dw::QtPrompter prompter;
  std::unique_ptr<dw::TForm1> window;
  dw::DotCanvas* canvas = nullptr;
  PaintCount painted;

  DotPageWindow() : window(std::make_unique<dw::TForm1>(prompter)) {
    window->show();
    QCoreApplication::processEvents();
    for (int i = 0; i < kFrames; ++i) {
      const dw::Raster colour = dw::bench::BusyPanelFrame(i);
      window->Output.Insert(-1, colour, dw::ReduceToDeviceLevels(colour, dw::Dither::Burkes));
    }
    window->SetControlState(dw::kStateOutputFrames);
    dw::Child<dw::FrameStrip>(*window, "Panel11")->ShowFrame(kFrames / 2);
    auto* pages = dw::Child<QTabWidget>(*window, "pc");
    pages->setCurrentWidget(dw::Child<QWidget>(*window, "TabSheet5"));
    dw::Child<QSlider>(*window, "tbDotZoom")->setValue(kZoom);
    dw::Child<QCheckBox>(*window, "ckDotOnion")->setChecked(true);
    dw::Child<QCheckBox>(*window, "ckDotOnionNext")->setChecked(true);
    canvas = dw::Child<dw::DotCanvas>(*window, "LeadDots");
    QCoreApplication::processEvents();
    canvas->installEventFilter(&painted);
  }

  // The dot drawn where a stroke of the bench went, and the canvas painted
  // at every step.
  bool Drew(int x, int y, int steps) const {
    const dw::Raster& frame = window->Output.Device().BitmapListItem(kFrames / 2 - 1);
    return frame.IndexAt(x, y) == 3 && painted.paints >= steps;
  }

  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF at(x * kZoom + kZoom / 2, y * kZoom + kZoom / 2);
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
  }
};

void BM_PencilStep(benchmark::State& state) {
  DotPageWindow page;
  if (!page.canvas->isEnabled() || page.canvas->Zoom() != kZoom) {
    state.SkipWithError("the dot page is not ready to draw");
    return;
  }
  // Strokes of 20 dots across the part of the canvas the page shows.
  constexpr int kStroke = 20;
  int step = 0;
  int row = 2;
  page.Mouse(QEvent::MouseButtonPress, 2, row, Qt::LeftButton, Qt::LeftButton);
  std::vector<double> times;
  for (auto _ : state) {
    if (++step == kStroke) {
      page.Mouse(QEvent::MouseButtonRelease, 1 + step, row, Qt::LeftButton, Qt::NoButton);
      QCoreApplication::processEvents();
      step = 1;
      row = row % 20 + 1;
      page.Mouse(QEvent::MouseButtonPress, 2, row, Qt::LeftButton, Qt::LeftButton);
      QCoreApplication::processEvents();
    }
    const Clock::time_point begin = Clock::now();
    page.Mouse(QEvent::MouseMove, 2 + step, row, Qt::NoButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
  }
  page.Mouse(QEvent::MouseButtonRelease, 2 + step, row, Qt::LeftButton, Qt::NoButton);
  if (!page.Drew(2 + step, row, static_cast<int>(times.size()))) {
    state.SkipWithError("the stroke was not drawn or not painted");
  }
  dw::bench::ReportMedian(state, times, kStepGoalSeconds);
}
BENCHMARK(BM_PencilStep)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CanvasRepaintOnScreen(benchmark::State& state) {
  DotPageWindow page;
  std::vector<double> times;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    page.canvas->Show();
    QCoreApplication::processEvents();
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
  }
  if (page.painted.paints < static_cast<int>(times.size())) {
    state.SkipWithError("the canvas was not painted at every step");
  }
  dw::bench::ReportMedian(state, times, kRepaintGoalSeconds);
}
BENCHMARK(BM_CanvasRepaintOnScreen)->Unit(benchmark::kMillisecond)->UseManualTime();

// All 1280 x 432 pixels painted, not only the part the page shows.
void BM_CanvasRepaintWhole(benchmark::State& state) {
  DotPageWindow page;
  QImage target(page.canvas->size(), QImage::Format_RGB32);
  std::vector<double> times;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    page.canvas->Show();
    page.canvas->render(&target);
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    benchmark::DoNotOptimize(target.constBits());
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
  }
  dw::bench::ReportMedian(state, times, kRepaintGoalSeconds);
}
BENCHMARK(BM_CanvasRepaintWhole)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return dw::bench::RunOffscreen(argc, argv); }
