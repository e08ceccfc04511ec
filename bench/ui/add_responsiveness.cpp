// Adding photos to the window on the offscreen platform: the longest time
// the window's thread goes without running its timers (and so without
// painting or answering the window manager) while three JPEGs of a phone's
// 4000 x 3000 or of 8000 x 6000 are added, and the add's whole time. The
// reading runs on a worker; what is left on the window's thread is showing
// each file once it is in. Goal: no gap above 100 ms; goal_ratio is the
// longest gap over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "bench/ui/WindowBench.h"
#include "input/ui/InputPage.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double kGapGoalSeconds = 0.100;

void BM_WindowThreadWhilePhotosAreAdded(benchmark::State& state) {
  const dw::test::TempDir folder;
  const std::vector<std::uint8_t> photo =
      dw::test::MakeJpeg(dw::test::BusyPicture(static_cast<int>(state.range(0)),
                                               static_cast<int>(state.range(0)) * 3 / 4),
                         dw::test::JpegKind::Baseline);
  std::vector<std::filesystem::path> files;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    files.push_back(folder / name);
    std::ofstream(files.back(), std::ios::binary)
        .write(reinterpret_cast<const char*>(photo.data()),
               static_cast<std::streamsize>(photo.size()));
  }
  dw::QtPrompter prompter;
  dw::TForm1 window(prompter);
  window.show();
  auto& page = *window.findChild<dw::InputPage*>("TabSheet1");

  double longestGap = 0.0;
  for (auto _ : state) {
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e9);
      sinceTick.restart();
    });
    QElapsedTimer whole;
    whole.start();
    sinceTick.start();
    tick.start();
    page.AddFiles(files);
    longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e9);
    state.SetIterationTime(whole.nsecsElapsed() / 1e9);
    page.abbInClrClick();
  }
  // Hidden while its actions are alive: the focus leaving it updates them.
  window.hide();
  state.counters["longest_gap_ms"] = longestGap * 1000.0;
  state.counters["goal_ratio"] = longestGap / kGapGoalSeconds;
}
BENCHMARK(BM_WindowThreadWhilePhotosAreAdded)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return dw::bench::RunOffscreen(argc, argv); }
