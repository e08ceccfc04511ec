// Steady dithering against the other methods of the list, on four clips
// made with FFmpeg's filters and its libx264 encoder as a camera writes
// them: 30 frames each of a still scene with sensor noise (fresh every
// frame), a pan across a scene (1 1/3 panel dots a frame, lighter noise), a
// fade-in of the still scene and a white box moving 2 2/3 dots a frame over
// it. FFmpeg decodes each clip to PNG files, which dotwright-cli pack
// reduces to the panel.
//
// BM_Clip, per clip and method: changed_pct, the dots that change from one
// frame to the next; mc_pct, the dots that differ from the frame before's
// dot at the place the picture came from (the clip's own motion); tone_db,
// the PSNR of the frames blurred (13-tap binomial, as the eye merges the
// panel's dots) against the value planes they were reduced from, blurred
// alike. steady_fixed is steady as it was before it followed the picture:
// Burkes' kernel, its limits then (band 14, reach 3, tolerance 5) and the
// frame before where it lies, reduced in process; magick_fs is ImageMagick's
// Floyd-Steinberg onto the four greys, from the same value planes.
// The goals for steady and the ratios to them (at most 1 meets one): the
// still scene at most 1 % changed dots at Burkes' tone or better; the pan
// and the box at most 3 % mc; tone at least Burkes' less 0.3 dB on the pan,
// 0.5 dB on the fade and the box.
// BM_Make/<row>: dotwright-cli make from a clip, the frames read back:
// "pan", an area 3 pixels a dot that moves 1 1/3 dots a frame over the
// still scene (goal at most 2 % mc), "pan_area" the same --scale area;
// "still_nearest" and "still_area", a
// still area 8 pixels a dot over a noisy 1280 x 720 clip, --scale nearest
// and area (goal: steady at most 1 % changed dots with area).
// BM_Limits/band/reach/tolerance: steady's figures over a sweep of its
// limits, reduced in process as pack reduces: the measurement the program's
// limits were chosen by.
// BM_Cost: one frame's reduction with steady (its reference moved) against
// Burkes, goal at most 2 x; BM_Estimate: the shift estimate on two 1080p
// frames, goal at most 3 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/InputBench.h"
#include "core/Cfilectl.h"
#include "core/PngWriter.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorPlanes.h"
#include "core/engine/ColorRes.h"
#include "core/engine/ErrorDiffusion.h"
#include "core/engine/Motion.h"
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
// The pan moves the camera this many pixels a frame, 1 1/3 panel dots.
constexpr int kPanStep = 6;
// The box: its side and place in video pixels, and its step a frame, 2 2/3
// panel dots.
constexpr int kBoxSide = 120;
constexpr int kBoxTop = 200;
constexpr int kBoxStep = 12;

constexpr double kStillChangedGoal = 1.0;
constexpr double kMovedGoal = 3.0;
constexpr double kCostGoal = 2.0;
constexpr double kEstimateGoalMs = 3.0;

const std::vector<dw::Rgb> kDeviceGreys = dw::GreyPalette(2);

// Where the picture at dot (x, y) of frame i (from 1) was in frame i - 1,
// in panel dots.
using CameFrom = double (*)(int i, double x, double y, double& fromY);

double Stays(int, double x, double y, double& fromY) {
  fromY = y;
  return x;
}

double Pans(int, double x, double y, double& fromY) {
  fromY = y;
  // The camera moves right, so the picture moves left.
  return x + static_cast<double>(kPanStep) * kPanelWidth / kVideoWidth;
}

double BoxMoves(int i, double x, double y, double& fromY) {
  fromY = y;
  const double scale = static_cast<double>(kPanelWidth) / kVideoWidth;
  const double left = i * kBoxStep * scale;
  const double top = kBoxTop * static_cast<double>(kPanelHeight) / kVideoHeight;
  const double bottom = (kBoxTop + kBoxSide) * static_cast<double>(kPanelHeight) / kVideoHeight;
  const bool inBox = x >= left && x < left + kBoxSide * scale && y >= top && y < bottom;
  return inBox ? x - kBoxStep * scale : x;
}

struct ClipRecipe {
  const char* name;
  int sceneWidth;
  // FFmpeg's filters from the looped scene picture to the clip's frames.
  std::string filters;
  CameFrom cameFrom;
  double toneLossGoal;
};

const ClipRecipe kClips[] = {
    {"still", kVideoWidth, "noise=alls=6:allf=t+u", Stays, 0.0},
    {"pan", kVideoWidth + kPanStep * kFrames,
     "crop=" + std::to_string(kVideoWidth) + ":" + std::to_string(kVideoHeight) + ":'n*" +
         std::to_string(kPanStep) + "':0,noise=alls=3:allf=t+u",
     Pans, 0.3},
    {"fade", kVideoWidth, "fade=in:0:" + std::to_string(kFrames) + ",noise=alls=6:allf=t+u", Stays,
     0.5},
    {"box", kVideoWidth,
     "color=white:s=" + std::to_string(kBoxSide) + "x" + std::to_string(kBoxSide) +
         "[box];[in][box]overlay=x='n*" + std::to_string(kBoxStep) + "':y=" +
         std::to_string(kBoxTop) + ":shortest=1,noise=alls=6:allf=t+u",
     BoxMoves, 0.5},
};

const char* const kMethods[] = {"burkes", "fs", "jjn", "none", "ordered", "sierra", "steady"};

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// A clip's frames as FFmpeg decodes them, as PNG files, at panel size, their
// value planes, which pack reduces, and their values at the video's size.
struct Clip {
  const ClipRecipe* recipe = nullptr;
  fs::path video;
  std::vector<fs::path> files;
  std::vector<Raster> colour;
  std::vector<Raster> values;
  std::vector<dw::GreyPlane> sourceValues;
};

// A clip of kFrames frames of the scene, `sceneWidth` x `height`, through
// `filters`, encoded as a camera writes it.
bool EncodeClip(const fs::path& video, int sceneWidth, int height, const std::string& filters) {
  fs::path scene = video;
  scene.replace_extension(".png");
  if (!dw::WritePng(dw::test::ScenePicture(sceneWidth, height), scene)) return false;
  return Run("ffmpeg -v error -y -loop 1 -i " + scene.string() + " -vf \"" + filters +
             ",format=yuv420p\" -frames:v " + std::to_string(kFrames) + " -c:v libx264 -crf 20 " +
             video.string() + " </dev/null");
}

bool MakeClip(const fs::path& folder, const ClipRecipe& recipe, Clip& clip) {
  const fs::path video = folder / (std::string(recipe.name) + ".mp4");
  const fs::path frames = folder / recipe.name;
  fs::create_directories(frames);
  const std::string decode = "ffmpeg -v error -y -i " + video.string() + " " +
                             (frames / "%03d.png").string() + " </dev/null";
  if (!EncodeClip(video, recipe.sceneWidth, kVideoHeight, recipe.filters) || !Run(decode)) {
    return false;
  }
  clip.video = video;
  clip.recipe = &recipe;
  for (int i = 1; i <= kFrames; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", i);
    clip.files.push_back(frames / name);
    const dw::DecodedPicture decoded = dw::ReadPng(clip.files.back());
    if (decoded.picture.Empty()) return false;
    clip.colour.push_back(dw::Resize(decoded.picture, kPanelWidth, kPanelHeight));
    clip.values.push_back(dw::ValuePlane(clip.colour.back()));
    clip.sourceValues.push_back(dw::ValuesOf(decoded.picture));
  }
  return true;
}

// The clips, made once for all benchmarks.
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
  double mcPct = 0;
  double toneDb = 0;
};

// The changed and moved shares of `device`, whose picture moves as
// `cameFrom` says; no tone.
Figures Counts(const std::vector<Raster>& device, CameFrom cameFrom) {
  double changed = 0;
  double moved = 0;
  for (std::size_t i = 1; i < device.size(); ++i) {
    for (int y = 0; y < kPanelHeight; ++y) {
      for (int x = 0; x < kPanelWidth; ++x) {
        changed += device[i].IndexAt(x, y) != device[i - 1].IndexAt(x, y) ? 1 : 0;
        double fromY = 0;
        const double fromX = cameFrom(static_cast<int>(i), x + 0.5, y + 0.5, fromY);
        const int bx = static_cast<int>(std::floor(fromX));
        const int by = static_cast<int>(std::floor(fromY));
        // A dot whose picture came from outside the frame before is new.
        const bool inside = bx >= 0 && bx < kPanelWidth && by >= 0 && by < kPanelHeight;
        moved += inside && device[i].IndexAt(x, y) != device[i - 1].IndexAt(bx, by) ? 1 : 0;
      }
    }
  }
  const double pairs = static_cast<double>(kPanelWidth) * kPanelHeight *
                       static_cast<double>(device.size() - 1);
  return {100.0 * changed / pairs, 100.0 * moved / pairs, 0};
}

Figures Measure(const std::vector<Raster>& device, const Clip& clip) {
  double squared = 0;
  for (std::size_t i = 0; i < device.size(); ++i) {
    const std::vector<double> shown = Blurred(Shown(device[i]));
    const std::vector<double> source = Blurred(Values(clip.values[i]));
    for (std::size_t p = 0; p < shown.size(); ++p) {
      squared += (shown[p] - source[p]) * (shown[p] - source[p]);
    }
  }
  Figures figures = Counts(device, clip.recipe->cameFrom);
  const double mse =
      squared / (static_cast<double>(kPanelWidth) * kPanelHeight * static_cast<double>(device.size()));
  figures.toneDb = 10.0 * std::log10(255.0 * 255.0 / mse);
  return figures;
}

// The device frames of a .qma file.
bool LoadDevice(const fs::path& out, std::vector<Raster>& device) {
  dw::CustumFileControl control;
  control.SetFileName(out);
  dw::TLead list;
  dw::TLead scratch;
  if (control.LoadFrames(list, scratch) != dw::kDeviceFileOk) return false;
  device.clear();
  for (int i = 0; i < list.BitmapListCount(); ++i) device.push_back(list.BitmapListItem(i));
  return static_cast<int>(device.size()) == kFrames;
}

// The device frames dotwright-cli pack writes for the clip's PNG files.
bool Pack(const Clip& clip, const std::string& method, const fs::path& out,
          std::vector<Raster>& device) {
  std::string command = std::string(DOTWRIGHT_CLI) + " pack " + out.string();
  for (const fs::path& file : clip.files) command += " " + file.string();
  return Run(command + " --dither " + method + " >/dev/null") && LoadDevice(out, device);
}

// ImageMagick's Floyd-Steinberg diffusion of the clip's value planes onto
// the four device greys, read back as device frames.
bool MagickFloydSteinberg(const Clip& clip, const fs::path& folder, std::vector<Raster>& device) {
  const fs::path greys = folder / "greys.png";
  Raster palette(4, 1, 24);
  for (int i = 0; i < 4; ++i) palette.Set(i, 0, kDeviceGreys[static_cast<std::size_t>(i)]);
  if (!dw::WritePng(palette, greys)) return false;
  device.clear();
  for (const Raster& values : clip.values) {
    const fs::path in = folder / "values.png";
    const fs::path out = folder / "dithered.png";
    if (!dw::WritePng(dw::ToRgb24(values), in) ||
        !Run("convert " + in.string() + " -dither FloydSteinberg -remap " + greys.string() +
             " -type TrueColor " + out.string())) {
      return false;
    }
    const dw::DecodedPicture dithered = dw::ReadPng(out);
    if (dithered.picture.Width() != kPanelWidth || dithered.picture.Height() != kPanelHeight) {
      return false;
    }
    Raster frame(kPanelWidth, kPanelHeight, 2);
    frame.Palette() = kDeviceGreys;
    for (int y = 0; y < kPanelHeight; ++y) {
      for (int x = 0; x < kPanelWidth; ++x) {
        const int level = (dithered.picture.At(x, y).r + 42) / 85;
        frame.SetIndex(x, y, static_cast<std::uint8_t>(level));
      }
    }
    device.push_back(std::move(frame));
  }
  return true;
}

// The clip reduced in process with steady diffusion within the limits
// given: against the frame before as it lies where `follow` is false, as
// steady reduced before it followed the picture; else moved by the shift
// estimated at the video's size, or against none where that is unsure, as
// pack reduces.
std::vector<Raster> ReduceSteadily(const Clip& clip, const dw::SteadyLimits& limits, bool follow) {
  std::vector<Raster> device;
  for (std::size_t i = 0; i < clip.values.size(); ++i) {
    Raster out(kPanelWidth, kPanelHeight, 2);
    out.Palette() = kDeviceGreys;
    Raster reference = device.empty() ? Raster() : device.back();
    if (follow && i > 0) {
      const std::optional<dw::Shift> shift =
          dw::EstimateShift(clip.sourceValues[i - 1], clip.sourceValues[i]);
      reference = shift ? dw::MovedReference(reference, dw::MotionOfShift(*shift, kVideoWidth,
                                                                           kVideoHeight,
                                                                           kPanelWidth,
                                                                           kPanelHeight))
                        : Raster();
    }
    const dw::ChannelPlane plane(clip.values[i], 1);
    dw::SteadyDiffuse(plane, kDeviceGreys, reference, limits, out);
    device.push_back(std::move(out));
  }
  return device;
}

std::vector<Raster> Plainly(const Clip& clip, dw::Dither dither) {
  std::vector<Raster> device;
  for (const Raster& value : clip.values) device.push_back(dw::ColorRes(value, 2, kDeviceGreys, dither));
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
      figures[method] = Measure(device, clip);
    }
    figures["steady_fixed"] = Measure(
        ReduceSteadily(clip,
                       dw::SteadyLimits{.kernel = dw::Dither::Burkes, .band = 14, .tolerance = 5},
                       false),
        clip);
    std::vector<Raster> magick;
    if (!MagickFloydSteinberg(clip, material.folder.Path(), magick)) {
      state.SkipWithError("ImageMagick's convert failed");
      return;
    }
    figures["magick_fs"] = Measure(magick, clip);
  }
  for (const auto& [method, f] : figures) {
    state.counters[method + "_changed_pct"] = f.changedPct;
    state.counters[method + "_mc_pct"] = f.mcPct;
    state.counters[method + "_tone_db"] = f.toneDb;
  }
  const Figures& steady = figures["steady"];
  const Figures& burkes = figures["burkes"];
  const double loss = burkes.toneDb - steady.toneDb;
  state.counters["steady_tone_loss_db"] = loss;
  state.counters["steady_below_magick_fs_db"] = figures["magick_fs"].toneDb - steady.toneDb;
  const std::string name = clipName;
  // The still scene may lose no tone; the others their share.
  state.counters["goal_tone"] = name == "still" ? (loss <= 0 ? 0.0 : 1.0 + loss)
                                                : loss / clip.recipe->toneLossGoal;
  if (name == "still") state.counters["goal_changed"] = steady.changedPct / kStillChangedGoal;
  if (name == "pan" || name == "box") state.counters["goal_mc"] = steady.mcPct / kMovedGoal;
}
BENCHMARK_CAPTURE(BM_Clip, still, "still")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, pan, "pan")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, fade, "fade")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, box, "box")->Iterations(1)->Unit(benchmark::kMillisecond);

// The make pan's area: 3 pixels a dot, 4 pixels (1 1/3 dots) further each
// frame.
constexpr int kMakeDot = 3;
constexpr int kMakeStep = 4;

double PathPans(int, double x, double y, double& fromY) {
  fromY = y;
  return x + static_cast<double>(kMakeStep) / kMakeDot;
}

// The 1280 x 720 noisy clip the whole pipeline's row reads, made once.
const fs::path& WideStillClip() {
  static const fs::path video = [] {
    const fs::path path = Clips().folder.Path() / "still720p.mp4";
    return EncodeClip(path, 1280, 720, "noise=alls=6:allf=t+u") ? path : fs::path();
  }();
  return video;
}

void BM_Make(benchmark::State& state, const char* row) {
  Material& material = Clips();
  if (!material.error.empty()) {
    state.SkipWithError(material.error.c_str());
    return;
  }
  const std::string name = row;
  const bool pan = name.starts_with("pan");
  const fs::path video = pan ? material.clips.at("still").video : WideStillClip();
  if (video.empty()) {
    state.SkipWithError("the 720p clip was not made");
    return;
  }
  const auto area = [](int x, int dot, int frame) {
    return std::to_string(x) + ",0," + std::to_string(kPanelWidth * dot) + "," +
           std::to_string(kPanelHeight * dot) + "@" + std::to_string(frame);
  };
  const std::string areas =
      pan ? " --start " + area(0, kMakeDot, 1) + " --end " +
                area(kMakeStep * (kFrames - 1), kMakeDot, kFrames)
          : " --start " + area(0, 8, 1) + " --end " + area(0, 8, kFrames);
  const std::string scale = name.ends_with("_area") ? " --scale area" : "";
  const fs::path out = material.folder.Path() / "made.qma";
  std::map<std::string, Figures> figures;
  for (auto _ : state) {
    for (const char* method : {"burkes", "ordered", "steady"}) {
      std::vector<Raster> device;
      if (!Run(std::string(DOTWRIGHT_CLI) + " make " + out.string() + " " + video.string() +
               areas + scale + " --frames " + std::to_string(kFrames) +
               " --method move --dither " + method + " >/dev/null") ||
          !LoadDevice(out, device)) {
        state.SkipWithError("dotwright-cli make failed");
        return;
      }
      figures[method] = Counts(device, pan ? PathPans : Stays);
    }
  }
  for (const auto& [method, f] : figures) {
    state.counters[method + "_changed_pct"] = f.changedPct;
    state.counters[method + "_mc_pct"] = f.mcPct;
  }
  const Figures& steady = figures["steady"];
  if (pan) state.counters["goal_mc"] = steady.mcPct / 2.0;
  if (name == "still_area") state.counters["goal_changed"] = steady.changedPct / kStillChangedGoal;
}
BENCHMARK_CAPTURE(BM_Make, pan, "pan")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Make, pan_area, "pan_area")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Make, still_nearest, "still_nearest")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Make, still_area, "still_area")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Limits(benchmark::State& state) {
  Material& material = Clips();
  if (!material.error.empty()) {
    state.SkipWithError(material.error.c_str());
    return;
  }
  const dw::SteadyLimits limits{.band = static_cast<int>(state.range(0)),
                                .reach = static_cast<int>(state.range(1)),
                                .tolerance = static_cast<int>(state.range(2))};
  for (auto _ : state) {
    for (const ClipRecipe& recipe : kClips) {
      const Clip& clip = material.clips.at(recipe.name);
      const Figures burkes = Measure(Plainly(clip, dw::Dither::Burkes), clip);
      const Figures steady = Measure(ReduceSteadily(clip, limits, true), clip);
      const std::string name = recipe.name;
      state.counters[name + "_changed_pct"] = steady.changedPct;
      state.counters[name + "_mc_pct"] = steady.mcPct;
      state.counters[name + "_tone_loss_db"] = burkes.toneDb - steady.toneDb;
    }
  }
}
BENCHMARK(BM_Limits)
    ->ArgsProduct({{4, 8, 11, 16}, {0}, {255}})
    ->ArgsProduct({{10, 12, 14, 16, 18}, {2, 3, 4}, {4, 5, 6}})
    ->ArgsProduct({{20, 24, 28}, {3, 4}, {6, 8}})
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
  const Clip& clip = material.clips.at("pan");
  const std::vector<Raster>& values = clip.values;
  const std::vector<Raster> references = ReduceSteadily(clip, dw::SteadyLimits{}, true);
  const dw::Motion pan = dw::MotionOfShift({kPanStep, 0}, kVideoWidth, kVideoHeight, kPanelWidth,
                                           kPanelHeight);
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
          dw::ColorRes(values[i], 2, kDeviceGreys, dw::Dither::Steady,
                       dw::MovedReference(references[i - 1], pan))
              .Data());
    }));
    burkesFrame.push_back(per([&](std::size_t i) {
      benchmark::DoNotOptimize(dw::ReduceToDeviceLevels(clip.colour[i], dw::Dither::Burkes).Data());
    }));
    steadyFrame.push_back(per([&](std::size_t i) {
      benchmark::DoNotOptimize(
          dw::ReduceToDeviceLevels(clip.colour[i], dw::Dither::Steady, references[i - 1], pan)
              .Data());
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

// The shift estimate between two 1080p frames of a scene, the second moved
// by (5, 3) pixels.
void BM_Estimate(benchmark::State& state) {
  const dw::GreyPlane before = dw::ValuesOf(dw::test::ScenePicture(1920, 1080, 5, 3));
  const dw::GreyPlane after = dw::ValuesOf(dw::test::ScenePicture(1920, 1080, 0, 0));
  std::vector<double> ms;
  bool found = true;
  for (auto _ : state) {
    std::optional<dw::Shift> shift;
    ms.push_back(dw::bench::Millis([&] { shift = dw::EstimateShift(before, after); }));
    found = found && shift == dw::Shift{5, 3};
    state.SetIterationTime(ms.back() / 1e3);
  }
  state.counters["found"] = found ? 1 : 0;
  state.counters["estimate_ms"] = dw::bench::Median(ms);
  state.counters["goal_ms"] = dw::bench::Median(ms) / kEstimateGoalMs;
}
BENCHMARK(BM_Estimate)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
