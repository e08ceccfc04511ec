// Playback of phone-like MP4 clips on the input page, as the user plays
// them: the clip added through the add button, the play button pressed,
// the page's own timer stepping the frames until the end. The clips are
// made by the `ffmpeg` command: H.264 with B-frames, HEVC in 10 bits for 4K.
//
// Figures: frames shown a second (fps) against the clip's rate
// (rate_ratio), the longest time between two frames shown (longest_ms), and
// the time from the press to the second frame (first_ms).
// Goals: 720p and 1080p at least 97 % of the clip's rate and no gap longer
// than two frame intervals; 4K at least 24 frames a second, no gap over
// 150 ms. goal_ratio is the worse of the two against its goal (at most 1
// meets both).
//
// The platform is offscreen unless QT_QPA_PLATFORM says otherwise, so the
// same runs can be watched and recorded under an X server
// (bench/record_playback.sh); view_* give the view's place on the screen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPoint>
#include <QRect>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ui/Application.h"
#include "app/ui/Picmunit1.h"
#include "core/PictureMemory.h"
#include "input/ui/InputPage.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/ScriptedPrompter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Clip {
  const char* name;
  // The `ffmpeg` arguments between the input and the output file.
  const char* source;
  const char* encode;
  double fps;
  double rateGoal;  // frames a second
  double gapGoalMs;
};

constexpr const char* kH264 = "-c:v libx264 -preset veryfast -bf 2 -g 60 -pix_fmt yuv420p";
constexpr const char* kHevc =
    "-c:v libx265 -preset ultrafast -x265-params log-level=none -g 60 -pix_fmt yuv420p -tag:v hvc1";

const Clip k720H264{"720p25-h264.mp4", "testsrc2=s=1280x720:r=25:d=12", kH264, 25, 25 * 0.97, 80};
const Clip k720Hevc{"720p25-hevc.mp4", "testsrc2=s=1280x720:r=25:d=12", kHevc, 25, 25 * 0.97, 80};
const Clip k1080H264{"1080p30-h264.mp4", "testsrc2=s=1920x1080:r=30:d=6", kH264, 30, 30 * 0.97,
                     2000.0 / 30};
const Clip k1080Hevc{"1080p30-hevc.mp4", "testsrc2=s=1920x1080:r=30:d=6", kHevc, 30, 30 * 0.97,
                     2000.0 / 30};
const Clip k4kHevc{"4k30-hevc10.mp4",
                   "testsrc2=s=3840x2160:r=30:d=4",
                   "-c:v libx265 -preset ultrafast -x265-params log-level=none -g 60 "
                   "-pix_fmt yuv420p10le -tag:v hvc1",
                   30,
                   24,
                   150};

const dw::test::TempDir& Folder() {
  static const dw::test::TempDir folder;
  return folder;
}

// Made once per run of the program.
const fs::path* MadeClip(const Clip& clip) {
  static std::map<std::string, fs::path> made;
  const auto [entry, fresh] = made.try_emplace(clip.name);
  if (fresh) {
    const fs::path file = Folder() / clip.name;
    const std::string command = std::string("ffmpeg -v error -nostdin -y -f lavfi -i ") +
                                clip.source + " " + clip.encode + " " + file.string();
    if (std::system(command.c_str()) == 0) entry->second = file;
  }
  return entry->second.empty() ? nullptr : &entry->second;
}

void BM_PlayClip(benchmark::State& state, const Clip& clip) {
  const fs::path* file = MadeClip(clip);
  if (file == nullptr) {
    state.SkipWithError("the clip could not be made");
    return;
  }
  double fps = 0;
  double longest = 0;
  double first = 0;
  int shown = 0;
  QRect viewOnScreen;
  for (auto _ : state) {
    dw::ScriptedPrompter prompter;
    dw::TForm1 window(prompter);
    window.show();
    QCoreApplication::processEvents();
    prompter.pictureAnswers.push_back(std::vector<fs::path>{*file});
    dw::Child<QToolButton>(window, "abbInPic")->click();
    dw::InputPage& page = *dw::Child<dw::InputPage>(window, "TabSheet1");
    auto* frameBar = dw::Child<QSlider>(page, "tbInFrame");
    auto* playTimer = dw::Child<QTimer>(page, "TimerIn");
    auto* playButton = dw::Child<QToolButton>(page, "abbInFramePlay");
    const int frames = frameBar->maximum();
    if (window.FrameControl.TotalFrames() == 0 || frames < 2) {
      state.SkipWithError("the clip was not added");
      return;
    }
    QCoreApplication::processEvents();
    // Connected after the page's own handler: the time a frame was shown.
    std::vector<Clock::time_point> times;
    QObject::connect(frameBar, &QSlider::valueChanged, [&times] { times.push_back(Clock::now()); });
    QEventLoop loop;
    QTimer ended;
    QObject::connect(&ended, &QTimer::timeout, [&] {
      if (!playTimer->isActive()) loop.quit();
    });
    ended.start(20);
    const Clock::time_point pressed = Clock::now();
    playButton->click();
    loop.exec();
    if (times.size() + 1 != static_cast<std::size_t>(frames)) {
      state.SkipWithError("playback did not show every frame");
      return;
    }
    const auto* view = dw::Child<QWidget>(page, "LeadIn");
    viewOnScreen = QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    shown = static_cast<int>(times.size());
    for (std::size_t i = 1; i < times.size(); ++i) {
      const std::chrono::duration<double, std::milli> gap = times[i] - times[i - 1];
      longest = std::max(longest, gap.count());
    }
    const std::chrono::duration<double, std::milli> wait = times.front() - pressed;
    first = wait.count();
    const std::chrono::duration<double> span = times.back() - times.front();
    fps = (shown - 1) / span.count();
  }
  state.counters["frames"] = shown + 1;
  state.counters["fps"] = fps;
  state.counters["rate_ratio"] = fps / clip.fps;
  state.counters["longest_ms"] = longest;
  state.counters["first_ms"] = first;
  state.counters["goal_ratio"] = std::max(clip.rateGoal / fps, longest / clip.gapGoalMs);
  // Where the frames were shown, for a recording of the screen to watch.
  state.counters["view_x"] = viewOnScreen.x();
  state.counters["view_y"] = viewOnScreen.y();
  state.counters["view_width"] = viewOnScreen.width();
  state.counters["view_height"] = viewOnScreen.height();
}

BENCHMARK_CAPTURE(BM_PlayClip, h264_720p25, k720H264)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PlayClip, hevc_720p25, k720Hevc)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PlayClip, h264_1080p30, k1080H264)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PlayClip, hevc_1080p30, k1080Hevc)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PlayClip, hevc10_4k30, k4kHevc)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // As the program starts.
  dw::KeepPictureMemory();
  dw::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
