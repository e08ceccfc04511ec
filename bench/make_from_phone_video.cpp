// dotwright-cli make on phone video (the ffmpeg command's libx264 with
// B-frames, libx265 in 10 bits) against FFmpeg doing the same job, both as
// processes from their start to their last file, interleaved, medians of
// kRuns:
//
// - movement, 90 frames from frame 1 to 300: FFmpeg selects the frames,
//   scales each so that its area becomes 160 x 54 (eval=frame, so it
//   zooms), crops that along the path and dithers to the four greys with
//   paletteuse. Goal: ratio <= 0.8. The same on a 4K clip with a key frame
//   every 10 frames instead of 60: within 1.2 times of each other.
// - 10 frames instead of 90 (1080p): at most half the time of 90.
// - a 5-minute 1080p clip, the areas on frames 100 and 8000. Goal <= 0.8.
// - dissolve and wipe, 1080p and 4K, against FFmpeg's xfade between the
//   start picture and the end picture, each read with a seek. Goal <= 0.7.
//
// Each case reports ours_ms, ffmpeg_ms (or, for the comparisons between
// our own runs, other_ms), ratio, goal and our peak memory, peak_MB (goals:
// 300 MB at 1080p, 700 MB at 4K).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "core/PngWriter.h"
#include "core/engine/Raster.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 3;
constexpr int kFps = 30;

struct Clip {
  const char* name;
  int width;
  int height;
  int seconds;
  const char* encode;
};

const Clip k1080p{"1080p-h264.mp4", 1920, 1080, 10,
                  "-c:v libx264 -preset veryfast -bf 2 -g 60 -pix_fmt yuv420p"};
const Clip k4k{"4k-hevc10.mp4", 3840, 2160, 10,
               "-c:v libx265 -preset ultrafast -x265-params log-level=none -g 60 "
               "-pix_fmt yuv420p10le -tag:v hvc1"};
const Clip k4kGop10{"4k-hevc10-gop10.mp4", 3840, 2160, 10,
                    "-c:v libx265 -preset ultrafast -x265-params log-level=none -g 10 "
                    "-pix_fmt yuv420p10le -tag:v hvc1"};
const Clip kLong{"5min-1080p-h264.mp4", 1920, 1080, 300,
                 "-c:v libx264 -preset ultrafast -bf 2 -g 60 -pix_fmt yuv420p"};

const fs::path& Folder() {
  static const dw::test::TempDir folder;
  return folder.Path();
}

// Made once per run, with the palette picture paletteuse takes: the four
// greys, each many times.
const fs::path* MadeClip(const Clip& clip) {
  static std::map<std::string, fs::path> made;
  const auto [entry, fresh] = made.try_emplace(clip.name);
  if (fresh) {
    const fs::path file = Folder() / clip.name;
    const std::string command =
        "ffmpeg -v error -nostdin -y -f lavfi -i testsrc2=s=" + std::to_string(clip.width) + "x" +
        std::to_string(clip.height) + ":r=" + std::to_string(kFps) +
        ":d=" + std::to_string(clip.seconds) + " " + clip.encode + " " + file.string();
    dw::Raster greys(16, 16, 24);
    for (int i = 0; i < 256; ++i) {
      const auto v = static_cast<std::uint8_t>(85 * (i % 4));
      greys.Set(i % 16, i / 16, {v, v, v});
    }
    if (std::system(command.c_str()) == 0 && dw::WritePng(greys, Folder() / "greys.png")) {
      entry->second = file;
    }
  }
  return entry->second.empty() ? nullptr : &entry->second;
}

// An area in pixels of the clip's pictures, on a 1-based frame.
struct Area {
  int x, y, w, h, frame;
};

// From the whole width at the panel's proportions to a detail.
Area StartArea(const Clip& clip, int frame) {
  const int h = clip.width * 54 / 160;
  return {0, (clip.height - h) / 2, clip.width, h, frame};
}
Area EndArea(const Clip& clip, int frame) {
  return {clip.width * 5 / 9, clip.height / 2, clip.width / 4, clip.width / 4 * 54 / 160, frame};
}

std::string AreaOption(const Area& a) {
  return std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.w) + "," +
         std::to_string(a.h) + "@" + std::to_string(a.frame);
}

std::vector<std::string> MakeCommand(const fs::path& clip, const char* method, int frames,
                                     const Area& start, const Area& end) {
  return {DOTWRIGHT_CLI, "make",      (Folder() / "made.qma").string(),
          clip.string(), "--frames",  std::to_string(frames),
          "--method",    method,      "--start",
          AreaOption(start), "--end", AreaOption(end)};
}

// value(k) from `from` to `to` over the frames select lets through, n = 0..frames - 1.
std::string Linear(int from, int to, int frames) {
  return "(" + std::to_string(from) + "+(" + std::to_string(to - from) + ")*n/" +
         std::to_string(frames - 1) + ")";
}

// FFmpeg's movement: the frames the course takes, each scaled so that its
// area becomes 160 x 54 and cropped there, dithered to the four greys.
std::string FfmpegMovement(const fs::path& clip, int frames, const Area& s, const Area& e) {
  const int first = s.frame - 1;
  const int span = e.frame - s.frame;
  const std::string at = "(n-" + std::to_string(first) + ")";
  const std::string w = Linear(s.w, e.w, frames);
  const std::string h = Linear(s.h, e.h, frames);
  // Frame first + round(round((n - first) * (N - 1) / span) * span / (N - 1)).
  const std::string select =
      "select='between(n\\," + std::to_string(first) + "\\," + std::to_string(e.frame - 1) +
      ")*eq(" + at + "\\,round(round(" + at + "*" + std::to_string(frames - 1) + "/" +
      std::to_string(span) + ")*" + std::to_string(span) + "/" + std::to_string(frames - 1) +
      "))'";
  const std::string filters = "[0:v]" + select + ",scale=w='iw*160/" + w + "':h='ih*54/" + h +
                              "':eval=frame,crop=160:54:x='" + Linear(s.x, e.x, frames) +
                              "*160/" + w + "':y='" + Linear(s.y, e.y, frames) + "*54/" + h +
                              "',format=bgra[v];[v][1:v]paletteuse=dither=sierra2_4a";
  return "ffmpeg -v error -nostdin -y -i " + clip.string() + " -i " +
         (Folder() / "greys.png").string() + " -filter_complex \"" + filters +
         "\" -fps_mode passthrough -frames:v " + std::to_string(frames) + " " +
         (Folder() / "png-%03d.png").string();
}

// FFmpeg's dissolve or wipe: the start picture and the end picture, each
// read with a seek, cut and scaled to 160 x 54 and blended by xfade over
// the frames, dithered to the four greys.
std::string FfmpegTransition(const fs::path& clip, const char* transition, int frames,
                             const Area& s, const Area& e) {
  const auto still = [frames](const Area& a, const char* in, const char* out) {
    return std::string("[") + in + "]crop=" + std::to_string(a.w) + ":" + std::to_string(a.h) +
           ":" + std::to_string(a.x) + ":" + std::to_string(a.y) +
           ",scale=160:54,trim=end_frame=1,loop=" + std::to_string(frames - 1) +
           ":1:0,setpts=N/" + std::to_string(kFps) + "/TB[" + out + "]";
  };
  const auto seconds = [](int frame) { return std::to_string((frame - 1) / double{kFps}); };
  const std::string duration = std::to_string((frames - 1) / double{kFps});
  const std::string filters = still(s, "0:v", "a") + ";" + still(e, "1:v", "b") +
                              ";[a][b]xfade=transition=" + transition + ":duration=" + duration +
                              ":offset=0,format=bgra[x];[x][2:v]paletteuse=dither=sierra2_4a";
  return "ffmpeg -v error -nostdin -y -ss " + seconds(s.frame) + " -i " + clip.string() +
         " -ss " + seconds(e.frame) + " -i " + clip.string() + " -i " +
         (Folder() / "greys.png").string() + " -filter_complex \"" + filters + "\" -frames:v " +
         std::to_string(frames) + " " + (Folder() / "png-%03d.png").string();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One command run as the user runs it; negative seconds when it failed.
dw::bench::ChildRun RunShell(const std::string& command) {
  return dw::bench::RunChild({"sh", "-c", command + " </dev/null"});
}

// Ours against the other job, interleaved; the ratio of the medians.
void Compare(benchmark::State& state, const std::vector<std::string>& ours,
             const std::string& theirs, double goal, double memoryGoalMB) {
  std::vector<double> ourSeconds;
  std::vector<double> theirSeconds;
  double peakMB = 0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      const dw::bench::ChildRun a = dw::bench::RunChild(ours);
      const dw::bench::ChildRun b = RunShell(theirs);
      if (!a.ok || !b.ok) {
        state.SkipWithError(!a.ok ? "dotwright-cli make failed" : "the other job failed");
        return;
      }
      ourSeconds.push_back(a.seconds);
      theirSeconds.push_back(b.seconds);
      peakMB = std::max(peakMB, a.peakMB);
    }
    state.SetIterationTime(Median(ourSeconds));
  }
  const double ratio = Median(ourSeconds) / Median(theirSeconds);
  state.counters["ours_ms"] = Median(ourSeconds) * 1000;
  state.counters["other_ms"] = Median(theirSeconds) * 1000;
  state.counters["ratio"] = ratio;
  state.counters["goal"] = goal;
  state.counters["goal_ratio"] = ratio / goal;
  state.counters["peak_MB"] = peakMB;
  if (memoryGoalMB > 0) state.counters["peak_goal_MB"] = memoryGoalMB;
}

std::string Quoted(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& arg : argv) line += "'" + arg + "' ";
  return line + ">/dev/null";
}

void Movement(benchmark::State& state, const Clip& clip, int startFrame, int endFrame,
              double goal, double memoryGoalMB) {
  const fs::path* file = MadeClip(clip);
  if (file == nullptr) {
    state.SkipWithError("the ffmpeg command did not make the clip");
    return;
  }
  const Area s = StartArea(clip, startFrame);
  const Area e = EndArea(clip, endFrame);
  Compare(state, MakeCommand(*file, "move", 90, s, e), FfmpegMovement(*file, 90, s, e), goal,
          memoryGoalMB);
}

void BM_Movement1080p(benchmark::State& state) { Movement(state, k1080p, 1, 300, 0.8, 300); }
void BM_Movement4k(benchmark::State& state) { Movement(state, k4k, 1, 300, 0.8, 700); }
void BM_MovementLongClip(benchmark::State& state) { Movement(state, kLong, 100, 8000, 0.8, 300); }

// Ours against ours: `make` of the first command against the second.
void BM_Gop10AgainstGop60(benchmark::State& state) {
  const fs::path* gop10 = MadeClip(k4kGop10);
  const fs::path* gop60 = MadeClip(k4k);
  if (gop10 == nullptr || gop60 == nullptr) {
    state.SkipWithError("the ffmpeg command did not make the clips");
    return;
  }
  const Area s = StartArea(k4k, 1);
  const Area e = EndArea(k4k, 300);
  Compare(state, MakeCommand(*gop10, "move", 90, s, e), Quoted(MakeCommand(*gop60, "move", 90, s, e)),
          1.2, 700);
}

void BM_TenFramesAgainstNinety(benchmark::State& state) {
  const fs::path* file = MadeClip(k1080p);
  if (file == nullptr) {
    state.SkipWithError("the ffmpeg command did not make the clip");
    return;
  }
  const Area s = StartArea(k1080p, 1);
  const Area e = EndArea(k1080p, 300);
  Compare(state, MakeCommand(*file, "move", 10, s, e), Quoted(MakeCommand(*file, "move", 90, s, e)),
          0.5, 300);
}

void Transition(benchmark::State& state, const Clip& clip, const char* method,
                const char* transition, double memoryGoalMB) {
  const fs::path* file = MadeClip(clip);
  if (file == nullptr) {
    state.SkipWithError("the ffmpeg command did not make the clip");
    return;
  }
  const Area s = StartArea(clip, 1);
  const Area e = EndArea(clip, 300);
  Compare(state, MakeCommand(*file, method, 90, s, e),
          FfmpegTransition(*file, transition, 90, s, e), 0.7, memoryGoalMB);
}

void BM_Dissolve1080p(benchmark::State& state) {
  Transition(state, k1080p, "dissolve", "dissolve", 300);
}
void BM_Dissolve4k(benchmark::State& state) { Transition(state, k4k, "dissolve", "dissolve", 700); }
void BM_Wipe1080p(benchmark::State& state) { Transition(state, k1080p, "wipe-down", "wipedown", 300); }
void BM_Wipe4k(benchmark::State& state) { Transition(state, k4k, "wipe-down", "wipedown", 700); }

BENCHMARK(BM_Movement1080p)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Movement4k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Gop10AgainstGop60)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_TenFramesAgainstNinety)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_MovementLongClip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Dissolve1080p)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Wipe1080p)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Dissolve4k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Wipe4k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
