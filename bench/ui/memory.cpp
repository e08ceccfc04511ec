// Resident memory of the window with phone footage made by FFmpeg's own
// encoders, each case in a child process of its own (this program run again
// with --memory-case), so that no case finds the heap another one left. The
// child starts as the program does, opens the real window on the offscreen
// platform and adds, plays and removes the clip through its buttons, the
// playback running on the input page's own timer.
//
// Cases and goals (MB of 10^6 bytes, from VmRSS and VmHWM):
// - a 4-second 4K 10-bit HEVC clip (120 frames): the peak while it is added
//   at most 500; the peak while it is played through at most 600; resident
//   after every input is removed within 100 of the empty window;
// - a 10-second 1080p H.264 clip played through: peak at most 350;
// - a 5-minute 1080p H.264 clip played: the peak of minute 4 within 5 % of
//   the peak of minute 1;
// - `dotwright-cli frame` of the 4K clip's last frame: peak at most 450.
// goal_ratio is the figure over its goal: at most 1 meets it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/Application.h"
#include "app/ui/Picmunit1.h"
#include "bench/FfmpegClips.h"
#include "bench/InputBench.h"
#include "core/PictureMemory.h"
#include "input/ui/InputPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/ScriptedPrompter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using Figures = std::map<std::string, double>;

const dw::bench::Clip k4kHevc{"4k-hevc10.mp4", "testsrc2=s=3840x2160:r=30:d=4",
                              "-c:v libx265 -preset ultrafast -x265-params log-level=none -g 60 "
                              "-pix_fmt yuv420p10le -tag:v hvc1",
                              500};
const dw::bench::Clip k1080p{"1080p-h264.mp4", "testsrc2=s=1920x1080:r=30:d=10",
                             "-c:v libx264 -preset veryfast -bf 2 -g 60 -pix_fmt yuv420p", 350};
// Plain content and the fastest preset keep five minutes of 1080p quick to
// encode and small on disk.
const dw::bench::Clip kLong1080p{"long-1080p.mp4", "testsrc=s=1920x1080:r=30:d=300",
                                 "-c:v libx264 -preset ultrafast -crf 30 -bf 2 -g 60 "
                                 "-pix_fmt yuv420p",
                                 0};

constexpr double kPlayedGoalMB = 600;
constexpr double kRemovedGoalMB = 100;
constexpr double kCliGoalMB = 450;
constexpr double kGrowthGoal = 0.05;
constexpr int kCliFrame = 120;

double MB(double bytes) { return bytes / 1e6; }

// ---- the child ---------------------------------------------------------

void Print(const char* key, double value) { std::printf("%s %.1f\n", key, value); }

// Runs the window's events until `done` holds, every 50 ms asking it again.
template <typename Done>
void RunUntil(Done&& done) {
  while (!done()) {
    QTimer::singleShot(50, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// The clip added through the add button and played from its first frame:
// case "play" to its last frame, then every input removed; case "long" for
// four minutes, resident memory read after the first and the fourth.
int RunWindowCase(std::string_view name, const fs::path& clip) {
  dw::ScriptedPrompter prompter;
  dw::TForm1 window(prompter);
  window.show();
  QCoreApplication::processEvents();
  const double empty = dw::bench::StatusBytes("VmRSS");
  Print("empty_MB", MB(empty));

  dw::bench::ResetPeak();
  prompter.pictureAnswers.push_back(std::vector<fs::path>{clip});
  dw::Child<QToolButton>(window, "abbInPic")->click();
  QCoreApplication::processEvents();
  if (window.FrameControl.TotalFrames() == 0) return 1;
  Print("added_peak_MB", MB(dw::bench::StatusBytes("VmHWM")));
  Print("added_MB", MB(dw::bench::StatusBytes("VmRSS")));

  const dw::InputPage& page = *dw::Child<dw::InputPage>(window, "TabSheet1");
  auto* frameBar = dw::Child<QSlider>(page, "tbInFrame");
  auto* playTimer = dw::Child<QTimer>(page, "TimerIn");
  dw::bench::ResetPeak();
  QElapsedTimer playing;
  playing.start();
  dw::Child<QToolButton>(page, "abbInFramePlay")->click();
  if (name == "long") {
    const auto until = [&](int minute) {
      RunUntil([&] { return playing.elapsed() >= minute * 60'000 || !playTimer->isActive(); });
    };
    // Resident memory rises and falls by a window as windows are read
    // ahead and let go: a minute's peak shows what one moment may not.
    until(1);
    Print("minute1_MB", MB(dw::bench::StatusBytes("VmHWM")));
    until(3);
    dw::bench::ResetPeak();
    until(4);
    Print("minute4_MB", MB(dw::bench::StatusBytes("VmHWM")));
    Print("frame_reached", frameBar->value());
    dw::Child<QToolButton>(page, "abbInFrameStop")->click();
    return 0;
  }
  RunUntil([&] { return !playTimer->isActive(); });
  Print("played_peak_MB", MB(dw::bench::StatusBytes("VmHWM")));
  Print("played_MB", MB(dw::bench::StatusBytes("VmRSS")));
  Print("played_s", playing.elapsed() / 1000.0);
  Print("frame_reached", frameBar->value());

  dw::Child<QToolButton>(window, "abbInClr")->click();
  QCoreApplication::processEvents();
  Print("removed_MB", MB(dw::bench::StatusBytes("VmRSS")));
  return 0;
}

int RunChild(int argc, char** argv) {
  // As the program starts.
  dw::KeepPictureMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  dw::Application app(argc, argv);
  return RunWindowCase(argv[2], argv[3]);
}

// ---- the parent --------------------------------------------------------

// Runs `arguments` as a child process; its figures from its standard output
// ("key value" lines) and its peak resident memory (peak_MB). Empty when it
// fails.
Figures RunChildProcess(const std::vector<std::string>& arguments) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Figures figures;
  if (spawned == 0) {
    FILE* lines = fdopen(out[0], "r");
    char key[64];
    double value = 0;
    while (std::fscanf(lines, "%63s %lf", key, &value) == 2) figures[key] = value;
    std::fclose(lines);
  } else {
    close(out[0]);
    return {};
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {};
  }
  figures["peak_MB"] = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
  return figures;
}

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs the window case in a child; false (and the benchmark skipped) when
// the clip cannot be made or the case fails.
bool WindowCase(benchmark::State& state, const char* name, const dw::bench::Clip& clip,
                Figures& figures) {
  const fs::path* file = dw::bench::MadeClip(clip);
  if (file == nullptr) {
    state.SkipWithError("the clip could not be made");
    return false;
  }
  figures = RunChildProcess({Self(), "--memory-case", name, file->string()});
  if (figures.empty()) {
    state.SkipWithError("the window's case failed");
    return false;
  }
  for (const auto& [key, value] : figures) state.counters[key] = value;
  return true;
}

void BM_Hevc4k(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) {
    if (!WindowCase(state, "play", k4kHevc, figures)) return;
  }
  state.counters["added_goal_ratio"] = figures["added_peak_MB"] / k4kHevc.memoryGoalMB;
  state.counters["played_goal_ratio"] = figures["played_peak_MB"] / kPlayedGoalMB;
  state.counters["removed_over_empty_MB"] = figures["removed_MB"] - figures["empty_MB"];
  state.counters["removed_goal_ratio"] =
      (figures["removed_MB"] - figures["empty_MB"]) / kRemovedGoalMB;
}

void BM_H264_1080p(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) {
    if (!WindowCase(state, "play", k1080p, figures)) return;
  }
  state.counters["played_goal_ratio"] = figures["played_peak_MB"] / k1080p.memoryGoalMB;
}

void BM_Long1080p(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) {
    if (!WindowCase(state, "long", kLong1080p, figures)) return;
  }
  const double growth = figures["minute4_MB"] / figures["minute1_MB"] - 1;
  state.counters["growth"] = growth;
  state.counters["goal_ratio"] = std::abs(growth) / kGrowthGoal;
}

void BM_CliFrame4k(benchmark::State& state) {
  const fs::path* file = dw::bench::MadeClip(k4kHevc);
  if (file == nullptr) {
    state.SkipWithError("the clip could not be made");
    return;
  }
  const fs::path out = dw::bench::Folder() / "frame.png";
  Figures figures;
  for (auto _ : state) {
    figures = RunChildProcess(
        {DOTWRIGHT_CLI, "frame", file->string(), std::to_string(kCliFrame), out.string()});
    if (figures.empty()) {
      state.SkipWithError("the command failed");
      return;
    }
  }
  state.counters["peak_MB"] = figures["peak_MB"];
  state.counters["goal_ratio"] = figures["peak_MB"] / kCliGoalMB;
}

BENCHMARK(BM_Hevc4k)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_H264_1080p)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Long1080p)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliFrame4k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--memory-case") == 0) return RunChild(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
