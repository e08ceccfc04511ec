// Steady dithering against the four methods of the list, on two clips made
// with FFmpeg's filters and its libx264 encoder as a camera writes them: 30
// frames of a still scene with sensor noise (the noise filter, fresh every
// frame) and 30 frames of a pan across a scene, 1.3 panel dots a frame, with
// lighter noise. FFmpeg decodes each clip to PNG files, which dotwright-cli
// pack reduces to the panel.
//
// BM_Clip, per clip and method: changed_pct, the dots that change from one
// frame to the next; tone_db, the PSNR of the frames blurred (13-tap
// binomial, as the eye merges the panel's dots) against the value planes
// they were reduced from, blurred alike. For steady the goals and the ratios
// to them (at most 1 meets one): the still scene at most 2 % changed dots,
// both clips' tone within 0.5 dB of Burkes', the pan fewer changed dots than
// Burkes.
// BM_Limits/band/reach/tolerance: steady's figures over a sweep of its
// limits, reduced in process as pack reduces: the measurement the program's
// limits were chosen by (the ones that meet the goals on both clips with the
// fewest changed dots on the pan). Tolerance 255 checks no tone: every step
// of the band that steadies the still scene then costs the pan tone.
// BM_Cost: one frame's reduction with steady against Burkes, goal at most
// 1.5 x: the method alone and the whole reduction of a colour frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/InputBench.h"
#include "core/Cfilectl.h"
#include "core/PngWriter.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorPlanes.h"
#include "core/engine/ColorRes.h"
#include "core/engine/ErrorDiffusion.h"
#include "core/engine/Resize.h"
#include "core/engine/TLead.h"
#include "input/decode/PngReader.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using dw::Raster;

constexpr int kFrames = 30;
constexpr int kPanelWidth = 160;
constexpr int kPanelHeight = 54;
constexpr int kVideoWidth = 720;
constexpr int kVideoHeight = 576;
// The pan moves the camera this many pixels a frame, 1.3 panel dots.
constexpr int kPanStep = 6;

constexpr double kStillChangedGoal = 2.0;
constexpr double kToneLossGoal = 0.5;
constexpr double kCostGoal = 1.5;

const std::vector<dw::Rgb> kDeviceGreys = dw::GreyPalette(2);

struct ClipRecipe {
  const char* name;
  int sceneWidth;
  // FFmpeg's filters from the looped scene picture to the clip's frames.
  std::string filters;
};

const ClipRecipe kClips[] = {
    {"still", kVideoWidth, "noise=alls=6:allf=t+u"},
    {"pan", kVideoWidth + kPanStep* kFrames,
     "crop=" + std::to_string(kVideoWidth) + ":" + std::to_string(kVideoHeight) + ":'n*" +
         std::to_string(kPanStep) + "':0,noise=alls=3:allf=t+u"},
};

const char* const kMethods[] = {"burkes", "jjn", "none", "ordered", "steady"};

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// A clip's frames as FFmpeg decodes them, as PNG files, at panel size, and
// their value planes, which pack reduces.
struct Clip {
  std::vector<fs::path> files;
  std::vector<Raster> colour;
  std::vector<Raster> values;
};

bool MakeClip(const fs::path& folder, const ClipRecipe& recipe, Clip& clip) {
  const fs::path scene = folder / (std::string(recipe.name) + ".png");
  const fs::path video = folder / (std::string(recipe.name) + ".mp4");
  const fs::path frames = folder / recipe.name;
  fs::create_directories(frames);
  if (!dw::WritePng(dw::test::ScenePicture(recipe.sceneWidth, kVideoHeight), scene)) return false;
  const std::string encode = "ffmpeg -v error -y -loop 1 -i " + scene.string() + " -vf \"" +
                             recipe.filters + ",format=yuv420p\" -frames:v " +
                             std::to_string(kFrames) + " -c:v libx264 -crf 20 " + video.string() +
                             " </dev/null";
  const std::string decode = "ffmpeg -v error -y -i " + video.string() + " " +
                             (frames / "%03d.png").string() + " </dev/null";
  if (!Run(encode) || !Run(decode)) return false;
  for (int i = 1; i <= kFrames; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", i);
    clip.files.push_back(frames / name);
    const dw::DecodedPicture decoded = dw::ReadPng(clip.files.back());
    if (decoded.picture.Empty()) return false;
    clip.colour.push_back(dw::Resize(decoded.picture, kPanelWidth, kPanelHeight));
    clip.values.push_back(dw::ValuePlane(clip.colour.back()));
  }
  return true;
}

// Both clips, made once for all benchmarks.
struct Material {
  Material() {
    for (const ClipRecipe& recipe : kClips) {
      if (!MakeClip(folder.Path(), recipe, clips[recipe.name])) {
        error = std::string("the ") + recipe.name + " clip was not made (ffmpeg with libx264?)";
      }
    }
  }

  dw::test::TempDir folder;
  std::map<std::string, Clip> clips;
  std::string error;
};

Material& Clips() {
  static Material material;
  return material;
}

// The 13-tap binomial blur of a plane of values (sigma 1.7 dots), edges
// repeated. It puts Burkes' and no dithering at 40.8 and 22.7 dB on the still
// scene, next to the figures first measured for this comparison (41.0 and
// 22.8 dB on a scene of its own).
std::vector<double> Blurred(const std::vector<double>& values) {
  static constexpr std::array<double, 13> kWeights = {
      1 / 4096.0,   12 / 4096.0,  66 / 4096.0,  220 / 4096.0, 495 / 4096.0,
      792 / 4096.0, 924 / 4096.0, 792 / 4096.0, 495 / 4096.0, 220 / 4096.0,
      66 / 4096.0,  12 / 4096.0,  1 / 4096.0};
  const int reach = static_cast<int>(kWeights.size()) / 2;
  const auto at = [](int v, int size) { return std::clamp(v, 0, size - 1); };
  std::vector<double> across(values.size());
  std::vector<double> both(values.size());
  for (int y = 0; y < kPanelHeight; ++y) {
    for (int x = 0; x < kPanelWidth; ++x) {
      double sum = 0;
      for (int k = -reach; k <= reach; ++k) {
        sum += kWeights[k + reach] * values[y * kPanelWidth + at(x + k, kPanelWidth)];
      }
      across[y * kPanelWidth + x] = sum;
    }
  }
  for (int y = 0; y < kPanelHeight; ++y) {
    for (int x = 0; x < kPanelWidth; ++x) {
      double sum = 0;
      for (int k = -reach; k <= reach; ++k) {
        sum += kWeights[k + reach] * across[at(y + k, kPanelHeight) * kPanelWidth + x];
      }
      both[y * kPanelWidth + x] = sum;
    }
  }
  return both;
}

// The dots of device frames (levels 0..3) shown as the greys they stand for.
std::vector<double> Shown(const Raster& frame) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(kPanelWidth) * kPanelHeight);
  for (int y = 0; y < kPanelHeight; ++y) {
    for (int x = 0; x < kPanelWidth; ++x) values.push_back(85.0 * frame.IndexAt(x, y));
  }
  return values;
}

std::vector<double> Values(const Raster& plane) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(kPanelWidth) * kPanelHeight);
  for (int y = 0; y < kPanelHeight; ++y) {
    for (int x = 0; x < kPanelWidth; ++x) values.push_back(plane.At(x, y).r);
  }
  return values;
}

struct Figures {
  double changedPct = 0;
  double toneDb = 0;
};

Figures Measure(const std::vector<Raster>& device, const std::vector<Raster>& values) {
  double squared = 0;
  double changed = 0;
  for (std::size_t i = 0; i < device.size(); ++i) {
    const std::vector<double> shown = Blurred(Shown(device[i]));
    const std::vector<double> source = Blurred(Values(values[i]));
    for (std::size_t p = 0; p < shown.size(); ++p) {
      squared += (shown[p] - source[p]) * (shown[p] - source[p]);
    }
    if (i == 0) continue;
    for (int y = 0; y < kPanelHeight; ++y) {
      for (int x = 0; x < kPanelWidth; ++x) {
        changed += device[i].IndexAt(x, y) != device[i - 1].IndexAt(x, y) ? 1 : 0;
      }
    }
  }
  const double dots = static_cast<double>(kPanelWidth) * kPanelHeight;
  const double mse = squared / (dots * static_cast<double>(device.size()));
  return {100.0 * changed / (dots * static_cast<double>(device.size() - 1)),
          10.0 * std::log10(255.0 * 255.0 / mse)};
}

// The device frames dotwright-cli pack writes for the clip's PNG files.
bool Pack(const Clip& clip, const std::string& method, const fs::path& out,
          std::vector<Raster>& device) {
  std::string command = std::string(DOTWRIGHT_CLI) + " pack " + out.string();
  for (const fs::path& file : clip.files) command += " " + file.string();
  if (!Run(command + " --dither " + method + " >/dev/null")) return false;
  dw::CustumFileControl control;
  control.SetFileName(out);
  dw::TLead list;
  dw::TLead scratch;
  if (control.LoadFrames(list, scratch) != dw::kDeviceFileOk) return false;
  device.clear();
  for (int i = 0; i < list.BitmapListCount(); ++i) device.push_back(list.BitmapListItem(i));
  return static_cast<int>(device.size()) == kFrames;
}

// The clip reduced in process with Burkes' diffusion, as pack reduces it.
std::vector<Raster> ReduceWithBurkes(const Clip& clip) {
  std::vector<Raster> device;
  for (const Raster& value : clip.values) {
    device.push_back(dw::ColorRes(value, 2, kDeviceGreys, dw::Dither::Burkes));
  }
  return device;
}

// The clip reduced in process with steady diffusion within the limits given.
std::vector<Raster> ReduceSteadily(const Clip& clip, const dw::SteadyLimits& limits) {
  std::vector<Raster> device;
  for (const Raster& value : clip.values) {
    Raster out(kPanelWidth, kPanelHeight, 2);
    out.Palette() = kDeviceGreys;
    const dw::ChannelPlane plane(value, 1);
    dw::SteadyDiffuse(plane, kDeviceGreys, device.empty() ? Raster() : device.back(), limits, out);
    device.push_back(std::move(out));
  }
  return device;
}

void BM_Clip(benchmark::State& state, const char* clipName) {
  Material& material = Clips();
  if (!material.error.empty()) {
    state.SkipWithError(material.error.c_str());
    return;
  }
  const Clip& clip = material.clips.at(clipName);
  std::map<std::string, Figures> figures;
  for (auto _ : state) {
    for (const char* method : kMethods) {
      std::vector<Raster> device;
      if (!Pack(clip, method, material.folder / "packed.qma", device)) {
        state.SkipWithError("dotwright-cli pack failed");
        return;
      }
      figures[method] = Measure(device, clip.values);
    }
  }
  for (const auto& [method, f] : figures) {
    state.counters[method + "_changed_pct"] = f.changedPct;
    state.counters[method + "_tone_db"] = f.toneDb;
  }
  const Figures& steady = figures["steady"];
  const Figures& burkes = figures["burkes"];
  const double loss = burkes.toneDb - steady.toneDb;
  state.counters["steady_tone_loss_db"] = loss;
  state.counters["goal_tone"] = loss / kToneLossGoal;
  state.counters["goal_changed"] = std::string(clipName) == "still"
                                       ? steady.changedPct / kStillChangedGoal
                                       : steady.changedPct / burkes.changedPct;
}
BENCHMARK_CAPTURE(BM_Clip, still, "still")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, pan, "pan")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Limits(benchmark::State& state) {
  Material& material = Clips();
  if (!material.error.empty()) {
    state.SkipWithError(material.error.c_str());
    return;
  }
  const dw::SteadyLimits limits{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                static_cast<int>(state.range(2))};
  for (auto _ : state) {
    for (const char* name : {"still", "pan"}) {
      const Clip& clip = material.clips.at(name);
      const Figures burkes = Measure(ReduceWithBurkes(clip), clip.values);
      const Figures steady = Measure(ReduceSteadily(clip, limits), clip.values);
      state.counters[std::string(name) + "_changed_pct"] = steady.changedPct;
      state.counters[std::string(name) + "_tone_loss_db"] = burkes.toneDb - steady.toneDb;
    }
  }
}
BENCHMARK(BM_Limits)
    ->ArgsProduct({{4, 8, 11, 16}, {0}, {255}})
    ->ArgsProduct({{10, 12, 14, 16, 18}, {2, 3, 4}, {4, 5, 6}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Burkes and steady in turn each iteration, over the still scene's frames,
// steady against the frames before as the program reduces them: the method
// alone (ColorRes on the value planes) and the whole reduction of a colour
// frame to the device levels.
void BM_Cost(benchmark::State& state) {
  Material& material = Clips();
  if (!material.error.empty()) {
    state.SkipWithError(material.error.c_str());
    return;
  }
  const Clip& clip = material.clips.at("still");
  const std::vector<Raster>& values = clip.values;
  const std::vector<Raster> references = ReduceSteadily(clip, dw::SteadyLimits{});
  const auto per = [&](const auto& reduce) {
    return dw::bench::Millis([&] {
             for (std::size_t i = 1; i < values.size(); ++i) reduce(i);
           }) *
           1000.0 / static_cast<double>(values.size() - 1);
  };
  std::vector<double> burkes;
  std::vector<double> steady;
  std::vector<double> burkesFrame;
  std::vector<double> steadyFrame;
  for (auto _ : state) {
    burkes.push_back(per([&](std::size_t i) {
      benchmark::DoNotOptimize(dw::ColorRes(values[i], 2, kDeviceGreys, dw::Dither::Burkes).Data());
    }));
    steady.push_back(per([&](std::size_t i) {
      benchmark::DoNotOptimize(
          dw::ColorRes(values[i], 2, kDeviceGreys, dw::Dither::Steady, references[i - 1]).Data());
    }));
    burkesFrame.push_back(per([&](std::size_t i) {
      benchmark::DoNotOptimize(dw::ReduceToDeviceLevels(clip.colour[i], dw::Dither::Burkes).Data());
    }));
    steadyFrame.push_back(per([&](std::size_t i) {
      benchmark::DoNotOptimize(
          dw::ReduceToDeviceLevels(clip.colour[i], dw::Dither::Steady, references[i - 1]).Data());
    }));
    state.SetIterationTime(steady.back() / 1e6);
  }
  const double ratio = dw::bench::Median(steady) / dw::bench::Median(burkes);
  const double frameRatio = dw::bench::Median(steadyFrame) / dw::bench::Median(burkesFrame);
  state.counters["burkes_us"] = dw::bench::Median(burkes);
  state.counters["steady_us"] = dw::bench::Median(steady);
  state.counters["ratio"] = ratio;
  state.counters["goal_ratio"] = ratio / kCostGoal;
  state.counters["frame_burkes_us"] = dw::bench::Median(burkesFrame);
  state.counters["frame_steady_us"] = dw::bench::Median(steadyFrame);
  state.counters["frame_ratio"] = frameRatio;
  state.counters["frame_goal_ratio"] = frameRatio / kCostGoal;
}
BENCHMARK(BM_Cost)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
