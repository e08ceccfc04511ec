// dotwright-cli make against the best pipeline a user could otherwise put
// together: FFmpeg alone scaling each frame so that its area becomes
// 160 x 54, cropping that size along the areas' path and dithering to the
// panel's four greys with paletteuse into 90 PNG files, from 300 frames of
// a 720 x 576 MJPEG AVI. Both run as processes, from their start to their
// last file. Goal: ratio <= 0.5.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/PngWriter.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kGoalRatio = 0.5;
constexpr int kInputFrames = 300;
constexpr int kMadeFrames = 90;
constexpr int kWidth = 720;
constexpr int kHeight = 576;

// The two areas, in pixels of the video's pictures: from the whole width
// (at the panel's proportions) on frame 1 to a detail on frame 300.
struct Area {
  int x, y, w, h;
};
constexpr Area kStart{0, 93, 720, 195};
constexpr Area kEnd{400, 300, 203, 55};

double Run(const std::string& command) {
  const Clock::time_point begin = Clock::now();
  const int status = std::system(command.c_str());
  const std::chrono::duration<double> elapsed = Clock::now() - begin;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed.count() : -1.0;
}

std::string Linear(int from, int to) {
  // The scale and crop filters' n counts the frames select lets through: 0..89.
  return "(" + std::to_string(from) + "+(" + std::to_string(to - from) + ")*n/" +
         std::to_string(kMadeFrames - 1) + ")";
}

void BM_MakeAgainstFfmpeg(benchmark::State& state) {
  const dw::test::TempDir folder;
  const fs::path clip = folder / "clip.avi";
  dw::test::MediaRecipe recipe;
  recipe.muxer = "avi";
  recipe.encoder = "mjpeg";
  recipe.frames = kInputFrames;
  recipe.width = kWidth;
  recipe.height = kHeight;
  recipe.yuv420 = true;
  if (!dw::test::WriteMedia(clip, recipe, [](int i) {
        return dw::test::BusyPicture(kWidth, kHeight, 0, 255, static_cast<unsigned>(i + 1));
      })) {
    state.SkipWithError("FFmpeg's MJPEG encoder is missing");
    return;
  }
  // paletteuse takes its palette from a picture of 256 pixels: the four
  // greys, each many times.
  dw::Raster greys(16, 16, 24);
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(85 * (i % 4));
    greys.Set(i % 16, i / 16, {v, v, v});
  }
  if (!dw::WritePng(greys, folder / "greys.png")) {
    state.SkipWithError("the palette picture was not written");
    return;
  }
  fs::create_directories(folder / "png");

  const auto area = [](const Area& a) {
    return std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.w) + "," +
           std::to_string(a.h);
  };
  const std::string make = std::string(DOTWRIGHT_CLI) + " make " + (folder / "made.qma").string() +
                           " " + clip.string() + " --frames 90 --start " + area(kStart) +
                           "@1 --end " + area(kEnd) + "@300 >/dev/null";
  // FFmpeg's crop evaluates its width and height once, so it cannot zoom:
  // the whole picture is scaled, frame by frame, so that the area becomes
  // 160 x 54, and a crop of that size follows the area's corner.
  const std::string w = Linear(kStart.w, kEnd.w);
  const std::string h = Linear(kStart.h, kEnd.h);
  const std::string filters =
      // Frames round(k * 299 / 89) for k = 0..89: 90 of the 300, the first and the last among them.
      "[0:v]select='eq(n\\,round(round(n*89/299)*299/89))',"
      "scale=w='iw*160/" +
      w + "':h='ih*54/" + h + "':eval=frame,crop=160:54:x='" + Linear(kStart.x, kEnd.x) + "*160/" +
      w + "':y='" + Linear(kStart.y, kEnd.y) + "*54/" + h +
      "',format=bgra[v];[v][1:v]paletteuse=dither=sierra2_4a";
  const std::string ffmpeg = "ffmpeg -v error -y -i " + clip.string() + " -i " +
                             (folder / "greys.png").string() + " -filter_complex \"" + filters +
                             "\" -fps_mode passthrough -frames:v 90 " +
                             (folder / "png" / "%03d.png").string() + " </dev/null";

  double makeSeconds = 0;
  double ffmpegSeconds = 0;
  for (auto _ : state) {
    const double ours = Run(make);
    const double theirs = Run(ffmpeg);
    if (ours < 0 || theirs < 0) {
      state.SkipWithError(ours < 0 ? "dotwright-cli make failed"
                                   : "ffmpeg failed (is it installed?)");
      return;
    }
    makeSeconds += ours;
    ffmpegSeconds += theirs;
    state.SetIterationTime(ours);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["make_ms"] = makeSeconds / runs * 1000.0;
  state.counters["ffmpeg_ms"] = ffmpegSeconds / runs * 1000.0;
  state.counters["ratio"] = makeSeconds / ffmpegSeconds;
  state.counters["goal_ratio"] = makeSeconds / ffmpegSeconds / kGoalRatio;
}
BENCHMARK(BM_MakeAgainstFfmpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
