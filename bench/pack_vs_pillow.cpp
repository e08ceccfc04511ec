// dotwright-cli pack of 90 photos of 4000 x 3000 against Pillow, the tool a
// user would script instead: each photo opened with JPEG draft decoding
// (libjpeg-turbo's scaled decoding, at least 160 x 54), resized to the
// panel, dithered to its four greys and written as a PNG file. The photos
// come from the ffmpeg command (a test scene with fresh sensor noise, at
// camera quality, about 3.6 MB each). Both run as processes, interleaved,
// medians of the runs. Goals: pack at most 0.5 x Pillow and at most 2 s.
// pack_one_core_ms is pack held to one core (taskset), peak_MB the
// high-water mark of pack's resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoalRatio = 0.5;
constexpr double kGoalSeconds = 2.0;
constexpr int kPhotos = 90;
// Debian's interpreter, which python3-pil serves.
constexpr const char* kPython = "/usr/bin/python3";

constexpr const char* kPillowScript = R"(import sys
from PIL import Image
out = sys.argv[1]
greys = Image.new("P", (1, 1))
greys.putpalette([v for g in (0, 85, 170, 255) for v in (g, g, g)] * 64)
for i, name in enumerate(sys.argv[2:]):
    im = Image.open(name)
    im.draft("RGB", (160, 54))
    im = im.convert("RGB").resize((160, 54), Image.NEAREST)
    im.quantize(palette=greys, dither=Image.Dither.FLOYDSTEINBERG).save("%s/%03d.png" % (out, i))
)";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_PackAgainstPillow(benchmark::State& state) {
  const dw::test::TempDir folder;
  const fs::path photos = folder / "photos";
  fs::create_directories(photos);
  const std::string make =
      "ffmpeg -v error -y -f lavfi -i testsrc2=s=4000x3000:r=30 -vf "
      "noise=alls=12:allf=t -frames:v " +
      std::to_string(kPhotos) + " -q:v 3 " + (photos / "%03d.jpg").string() + " </dev/null";
  if (std::system(make.c_str()) != 0) {
    state.SkipWithError("the ffmpeg command did not make the photos");
    return;
  }
  const fs::path script = folder / "pack.py";
  std::ofstream(script) << kPillowScript;
  if (!dw::bench::RunChild({kPython, "-c", "import PIL"}).ok) {
    state.SkipWithError("Pillow is missing (Debian's python3-pil)");
    return;
  }
  fs::create_directories(folder / "pillow");

  std::vector<std::string> pack = {DOTWRIGHT_CLI, "pack", (folder / "packed.qma").string()};
  std::vector<std::string> pillow = {kPython, script.string(), (folder / "pillow").string()};
  for (int i = 1; i <= kPhotos; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.jpg", i);
    pack.push_back((photos / name).string());
    pillow.push_back((photos / name).string());
  }
  std::vector<std::string> oneCore = {"taskset", "-c", "0"};
  oneCore.insert(oneCore.end(), pack.begin(), pack.end());

  std::vector<double> ours;
  std::vector<double> theirs;
  std::vector<double> single;
  double peakMB = 0;
  for (auto _ : state) {
    const dw::bench::ChildRun packed = dw::bench::RunChild(pack);
    const dw::bench::ChildRun peer = dw::bench::RunChild(pillow);
    const dw::bench::ChildRun held = dw::bench::RunChild(oneCore);
    if (!packed.ok || !peer.ok || !held.ok) {
      state.SkipWithError(!peer.ok ? "the Pillow script failed" : "dotwright-cli pack failed");
      return;
    }
    ours.push_back(packed.seconds);
    theirs.push_back(peer.seconds);
    single.push_back(held.seconds);
    peakMB = std::max(peakMB, packed.peakMB);
    state.SetIterationTime(packed.seconds);
  }
  const double ratio = Median(ours) / Median(theirs);
  state.counters["pack_ms"] = Median(ours) * 1000.0;
  state.counters["pillow_ms"] = Median(theirs) * 1000.0;
  state.counters["pack_one_core_ms"] = Median(single) * 1000.0;
  state.counters["ratio"] = ratio;
  state.counters["goal_ratio"] = ratio / kGoalRatio;
  state.counters["goal_seconds"] = Median(ours) / kGoalSeconds;
  state.counters["peak_MB"] = peakMB;
}
BENCHMARK(BM_PackAgainstPillow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
