// Peak resident memory of dotwright-cli commands on the largest files users
// bring: a device animation of 65535 frames (every command under 200 MB),
// and the largest panel picture taken, 8192 x 6103 pixels (a 150 MB BMP),
// behind a 4-frame preview: at most three times the picture's bytes. Each command
// runs in a child of its own, its peak read from the kernel when it ends;
// goal_ratio is the peak over the goal, so below 1 meets it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Cfilectl.h"
#include "core/engine/TLead.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kLongGoalBytes = 200 * kMegabyte;
constexpr double kPanelGoalPictures = 3;
constexpr int kLongFrames = 65535;
constexpr int kPictureWidth = 8192;
constexpr int kPictureHeight = 6103;

// The peak resident bytes of one run and its seconds; a negative peak
// when it did not end with status 0.
struct Peak {
  double bytes = -1;
  double seconds = 0;
};

// The kernel starts a child's peak at the memory of the process it was
// started from; this one stays small (the files are written piece by
// piece), so that floor is a few megabytes.
Peak RunMeasured(const std::vector<std::string>& args, const fs::path& quiet) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, quiet.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Peak peak;
  if (spawned != 0) return peak;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return peak;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
  peak.seconds = elapsed.count();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    peak.bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  }
  return peak;
}

// A 160 x 54 frame at two bits, its levels a ramp shifted by `shift`.
dw::Raster Frame(int shift) {
  dw::Raster frame(160, 54, 2);
  frame.Palette() = dw::GreyPalette(2);
  for (int y = 0; y < 54; ++y) {
    for (int x = 0; x < 160; ++x) {
      frame.SetIndex(x, y, static_cast<std::uint8_t>((x / 8 + y / 6 + shift) % 4));
    }
  }
  return frame;
}

// The files every case reads, written once: the long animation is written
// record by record from sixteen different ones, the picture row by row.
struct Files {
  dw::test::TempDir folder;
  fs::path animation = folder / "long.qma";
  fs::path four = folder / "four.qma";
  fs::path definition = folder / "huge.pnl";
  std::uint64_t pictureBytes = 0;
  bool ready = false;

  Files() {
    std::vector<std::string> records;
    for (int i = 0; i < 16; ++i) {
      dw::CustumFileControl control;
      control.SetFileName(folder / "record.qml");
      control.ColorCode = 4 * i;
      dw::TLead list;
      list.InsertBitmapListItem(-1, Frame(i));
      if (control.SaveFrames(list) != dw::kDeviceFileOk) return;
      std::ifstream in(folder / "record.qml", std::ios::binary);
      records.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const auto& [file, count] : {std::pair{animation, kLongFrames}, std::pair{four, 4}}) {
      std::ofstream out(file, std::ios::binary);
      out << 'q' << 'a' << static_cast<char>(count >> 8) << static_cast<char>(count);
      for (int i = 0; i < count; ++i) out << records[static_cast<std::size_t>(i % 16)];
      if (!out) return;
    }
    ready = WritePicture(folder / "Huge.bmp") && WriteDefinition();
  }

  // A 24-bit bottom-up BMP of busy colours.
  bool WritePicture(const fs::path& file) {
    const std::uint32_t row = kPictureWidth * 3;
    pictureBytes = std::uint64_t{row} * kPictureHeight;
    std::ofstream out(file, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
    };
    out << 'B' << 'M';
    put(static_cast<std::uint32_t>(54 + pictureBytes), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(kPictureWidth, 4);
    put(kPictureHeight, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(pictureBytes), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    std::string line(row, '\0');
    for (int y = 0; y < kPictureHeight; ++y) {
      for (std::uint32_t x = 0; x < row; ++x) line[x] = static_cast<char>((x * 7 + y * 3) & 0xFF);
      out.write(line.data(), row);
    }
    return static_cast<bool>(out);
  }

  bool WriteDefinition() {
    std::ofstream out(definition);
    out << "[FileType]\nType=dotwright_PanelImage\n[Panel]\nPanelFile=Huge.bmp\n"
           "InfoLeft=45\nInfoTop=60\nInfoRight=247\nInfoBottm=96\n"
           "ViewLeft=45\nViewTop=97\nViewRight=247\nViewBottom=151\n"
           "Width=160\nHeight=54\nPixelWidth=46\nPixelHeight=34\nPixelSpace=12\n";
    for (const char* channel : {"Red", "Green", "Blue"}) {
      out << "[" << channel << "]\nColors=4\n0=0\n1=85\n2=170\n3=255\n";
    }
    return static_cast<bool>(out);
  }
};

Files& Shared() {
  static Files files;
  return files;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, double goalBytes) {
  Files& files = Shared();
  if (!files.ready) {
    state.SkipWithError("the input files were not written");
    return;
  }
  Peak peak;
  for (auto _ : state) {
    peak = RunMeasured(args, files.folder / "output.txt");
    if (peak.bytes < 0) {
      state.SkipWithError("the command failed");
      return;
    }
    state.SetIterationTime(peak.seconds);
  }
  state.counters["peak_mb"] = peak.bytes / kMegabyte;
  state.counters["goal_ratio"] = peak.bytes / goalBytes;
}

void BM_LongAnimation(benchmark::State& state, const char* command, const char* output) {
  Files& files = Shared();
  std::vector<std::string> args{DOTWRIGHT_CLI, command, files.animation.string()};
  if (*output != '\0') args.push_back((files.folder / output).string());
  Measure(state, args, kLongGoalBytes);
}
BENCHMARK_CAPTURE(BM_LongAnimation, info, "info", "")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_LongAnimation, export_gif, "export", "long.gif")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_LongAnimation, export_folder, "export", "long-frames")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_LongAnimation, preview_gif, "preview", "long-preview.gif")
    ->Iterations(1)
    ->UseManualTime();

void BM_HugePanelPicture(benchmark::State& state, const char* output) {
  Files& files = Shared();
  Measure(state,
          {DOTWRIGHT_CLI, "preview", files.four.string(), (files.folder / output).string(), "--pnl",
           files.definition.string()},
          kPanelGoalPictures * static_cast<double>(files.pictureBytes));
  if (state.counters.count("peak_mb") != 0) {
    state.counters["picture_ratio"] =
        state.counters["peak_mb"].value * kMegabyte / static_cast<double>(files.pictureBytes);
  }
}
BENCHMARK_CAPTURE(BM_HugePanelPicture, gif, "huge.gif")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_HugePanelPicture, png, "huge.png")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_HugePanelPicture, apng, "huge.apng")->Iterations(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
