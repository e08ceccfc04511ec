// One drag step of the start area on the input view, through the view's
// own mouse events on the offscreen platform: the outline taken off and
// drawn again, both preview panes refreshed, the status text, and the view
// painted. On a 1920 x 1080 frame at zoom 100 (goal: 2 ms median) and on a
// 24-megapixel photograph at zoom 25 with the area over most of it (goal:
// 16 ms median, one screen refresh). goal_ratio is the median over the goal,
// so below 1 meets it.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "bench/ui/WindowBench.h"
#include "core/ui/LeadView.h"
#include "input/ui/InputPage.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/ScriptedPrompter.h"

namespace {

using Clock = std::chrono::steady_clock;

// A bitmap with detail in every part, so the previews have work to do.
std::filesystem::path WritePicture(const dw::test::TempDir& folder, int width, int height) {
  dw::test::BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      layout.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] =
          static_cast<std::uint32_t>((x ^ y) & 0xFF) << 16 |
          static_cast<std::uint32_t>((x * 3 + y) & 0xFF) << 8 |
          static_cast<std::uint32_t>((y * 5) & 0xFF);
    }
  }
  const std::vector<std::uint8_t> bytes = dw::test::MakeBmp(layout);
  const std::filesystem::path file = folder / "picture.bmp";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return file;
}

void Send(dw::LeadView& view, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &event);
}

// Args: picture width, height, zoom, and the area's inset from the shown
// picture's edges (0: the area the window starts with).
void BM_AreaDragStep(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const int zoom = static_cast<int>(state.range(2));
  const int inset = static_cast<int>(state.range(3));
  const double goalSeconds = width * height > 10'000'000 ? 0.016 : 0.002;

  const dw::test::TempDir folder;
  const std::filesystem::path picture = WritePicture(folder, width, height);
  // The zoom list's items come from the catalog.
  std::filesystem::copy_file(std::filesystem::path(DOTWRIGHT_BUILD_DATA_DIR) / "dotwright.MSG",
                             folder / "dotwright.MSG");
  dw::ScriptedPrompter prompter;
  dw::TForm1 window(prompter, folder / "dotwright");
  window.show();
  QCoreApplication::processEvents();
  prompter.pictureAnswers.push_back(std::vector{picture});
  dw::Child<QToolButton>(window, "abbInPic")->click();
  dw::InputPage& page = *dw::Child<dw::InputPage>(window, "TabSheet1");
  auto* zoomList = dw::Child<QComboBox>(page, "cbScale");
  auto* startButton = dw::Child<QToolButton>(page, "abbCutS");
  const int item = zoomList->findText(QString::number(zoom));
  if (item < 0) {
    state.SkipWithError("the zoom list has no such zoom");
    return;
  }
  zoomList->setCurrentIndex(item);
  page.cbScaleOnChange(zoomList);
  if (inset > 0) {
    const int shownWidth = width * zoom / 100;
    const int shownHeight = height * zoom / 100;
    dw::CropArea& area = window.Areas.start;
    area.Left = inset;
    area.Top = inset;
    area.Right = shownWidth - inset;
    area.Bottom = shownHeight - inset;
  }
  startButton->click();
  QCoreApplication::processEvents();

  dw::LeadView& view = *dw::Child<dw::LeadView>(page, "LeadIn");
  const dw::LeadView& preview = *dw::Child<dw::LeadView>(window, "LeadMono");
  const dw::CropArea& area = window.Areas.start;
  const QPoint grab(static_cast<int>(view.Lead().DstLeft) + (area.Left + area.Right) / 2,
                    static_cast<int>(view.Lead().DstTop) + (area.Top + area.Bottom) / 2);
  Send(view, QEvent::MouseMove, grab, Qt::NoButton);
  Send(view, QEvent::MouseButtonPress, grab, Qt::LeftButton);
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    // Back and forth by one pixel, so the area stays where it started.
    const QPoint at = grab + QPoint(step++ % 2 == 0 ? 1 : 0, 0);
    const Clock::time_point begin = Clock::now();
    Send(view, QEvent::MouseMove, at, Qt::LeftButton);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(preview.Lead().Bitmap().Data());
    const std::chrono::duration<double> elapsed = Clock::now() - begin;
    state.SetIterationTime(elapsed.count());
    times.push_back(elapsed.count());
  }
  Send(view, QEvent::MouseButtonRelease, grab, Qt::NoButton);
  startButton->click();
  dw::bench::ReportMedian(state, times, goalSeconds);
}
BENCHMARK(BM_AreaDragStep)
    ->ArgNames({"width", "height", "zoom", "inset"})
    ->Args({1920, 1080, 100, 0})
    ->Args({6000, 4000, 25, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return dw::bench::RunOffscreen(argc, argv); }
