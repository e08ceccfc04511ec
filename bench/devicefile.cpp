// Saving and loading a full 90-frame animation against plain file I/O of
// the same 195,214 bytes. Goal: at most 3 times the plain I/O.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/Cfilectl.h"
#include "core/engine/TLead.h"

namespace {

namespace fs = std::filesystem;

// Times saving and loading a device animation file and sets it against plain stdio moving the same
// bytes. One animation and one temporary folder are built on first use and shared by the cases.
// The round-trip case runs its benchmark loop first, reads the saved file back as raw bytes, then
// times the device, plain and synced variants itself to fill the counters. The other two cases
// time the save and the load apart. A failed round trip ends the program, so it never turns into a
// timing.
constexpr int kFrames = 90;
constexpr double kGoalRatio = 3.0;
constexpr int kTimingRuns = 200;

// A folder for the files, removed when the program ends.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "dotwright-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable string; path_ takes the name
    // only once the folder exists.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const Folder& BenchFolder() {
  static const Folder folder;
  return folder;
}

// Ninety panel frames of 2 bits with every dot at a random level.
const dw::TLead& BusyAnimation() {
  // The lambda runs once, on the first call. The fixed seed gives the same sequence in every run,
  // so timings of different runs are for the same dots.
  static const dw::TLead list = [] {
    std::mt19937 random(1);
    dw::TLead frames;
    for (int i = 0; i < kFrames; ++i) {
      dw::Raster frame(160, 54, 2);
      for (std::size_t p = 0; p < frame.DataSize(); ++p) {
        // The mask keeps the two low bits, the range of a 2-bit level: 7 becomes 3 and 4 becomes
        // 0.
        frame.Data()[p] = static_cast<std::uint8_t>(random() & 3);
      }
      frames.InsertBitmapListItem(-1, frame);
    }
    frames.SetBitmapListIndex(0);
    return frames;
  }();
  return list;
}

void SaveAndLoad(dw::CustumFileControl& control, dw::TLead& loaded, dw::TLead& scratch) {
  // The order matters: || stops at the first failure, so the load reads a file just saved, and the
  // count is checked only after a load that returned 0.
  if (control.SaveFrames(BusyAnimation()) != 0 || control.LoadFrames(loaded, scratch) != 0 ||
      loaded.BitmapListCount() != kFrames) {
    std::fprintf(stderr, "save or load failed\n");
    // std::exit still destroys static objects, so the temporary folder is removed on this path
    // too.
    std::exit(1);
  }
}

// The same bytes written with fwrite and read back with fread.
void PlainWriteAndRead(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                       std::vector<std::uint8_t>& back) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  back.resize(bytes.size());
  if (std::fread(back.data(), 1, back.size(), in) != back.size()) std::exit(1);
  std::fclose(in);
}

// As above, but written as safely as the save writes: a temporary file,
// fsync, rename.
void SyncedWriteAndRead(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                        std::vector<std::uint8_t>& back) {
  const fs::path temp = path.string() + ".tmp";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  // fsync covers only what the kernel already holds, so stdio's own buffer has to be flushed
  // first.
  std::fflush(out);
  fsync(fileno(out));
  std::fclose(out);
  std::rename(temp.c_str(), path.c_str());
  std::FILE* in = std::fopen(path.c_str(), "rb");
  back.resize(bytes.size());
  if (std::fread(back.data(), 1, back.size(), in) != back.size()) std::exit(1);
  std::fclose(in);
}

struct Timing {
  double wall = 0;  // microseconds a run
  double cpu = 0;   // microseconds of this process's processor time a run, kernel included
};

// This clock adds up the processor time of all the process's threads and stands still while they
// wait for the disk. A reading of 2 s and 500000 ns gives 2000500.
double CpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

template <typename F>
Timing MeanMicros(F&& f) {
  // One untimed call first, so that creating the file and growing the reused buffers do not count
  // in the mean.
  f();
  const double cpuStart = CpuMicros();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimingRuns; ++i) f();
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  return {elapsed.count() / kTimingRuns, (CpuMicros() - cpuStart) / kTimingRuns};
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) std::exit(1);
  std::fclose(in);
  return bytes;
}

void BM_SaveAndLoad90Frames(benchmark::State& state) {
  dw::CustumFileControl control;
  control.SetFileName(BenchFolder().Path() / "busy.qma");
  control.ColorCode = 63;
  dw::TLead loaded;
  dw::TLead scratch;
  for (auto _ : state) SaveAndLoad(control, loaded, scratch);

  // Read after the loop above, which leaves the saved file behind; the plain variants then write
  // exactly these bytes.
  const std::vector<std::uint8_t> bytes = FileBytes(control.FileName());
  std::vector<std::uint8_t> back;
  const fs::path plainPath = BenchFolder().Path() / "plain.qma";
  const Timing device = MeanMicros([&] { SaveAndLoad(control, loaded, scratch); });
  const Timing plain = MeanMicros([&] { PlainWriteAndRead(plainPath, bytes, back); });
  const Timing synced = MeanMicros([&] { SyncedWriteAndRead(plainPath, bytes, back); });
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["device_us"] = device.wall;
  state.counters["plain_us"] = plain.wall;
  state.counters["ratio"] = device.wall / plain.wall;
  // Below 1 meets the goal: 600 us against 250 us is a ratio of 2.4, and 2.4 / 3 gives 0.8.
  state.counters["goal_ratio"] = device.wall / plain.wall / kGoalRatio;
  // The save waits for the disk (fsync) and plain I/O does not; these
  // show what is left once both wait alike, and the processor time alone.
  state.counters["synced_plain_us"] = synced.wall;
  state.counters["ratio_to_synced"] = device.wall / synced.wall;
  state.counters["device_cpu_us"] = device.cpu;
  state.counters["plain_cpu_us"] = plain.cpu;
  state.counters["cpu_ratio"] = device.cpu / plain.cpu;
}
BENCHMARK(BM_SaveAndLoad90Frames)->Unit(benchmark::kMicrosecond);

void BM_Save90Frames(benchmark::State& state) {
  dw::CustumFileControl control;
  control.SetFileName(BenchFolder().Path() / "save.qma");
  for (auto _ : state) benchmark::DoNotOptimize(control.SaveFrames(BusyAnimation()));
}
BENCHMARK(BM_Save90Frames)->Unit(benchmark::kMicrosecond);

void BM_Load90Frames(benchmark::State& state) {
  dw::CustumFileControl control;
  control.SetFileName(BenchFolder().Path() / "load.qma");
  // Saved once before the loop, so only loading is timed.
  if (control.SaveFrames(BusyAnimation()) != 0) std::exit(1);
  dw::TLead loaded;
  dw::TLead scratch;
  for (auto _ : state) benchmark::DoNotOptimize(control.LoadFrames(loaded, scratch));
}
BENCHMARK(BM_Load90Frames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
