// Writing a 24-megapixel photo-like frame as `dotwright-cli frame` writes it,
// against libpng's default compression, which the writer used before.
#include <benchmark/benchmark.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "core/PngWriter.h"
#include "core/engine/Raster.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Smooth gradients with light sensor noise, as a camera's picture has.
const dw::Raster& Photo() {
  // Built on the first call, which both benchmarks make before their timed loop, so generating the
  // picture is never timed.
  static const dw::Raster picture = [] {
    dw::Raster p(kWidth, kHeight, 24);
    // The fixed seed gives both writers the same noise, so their times and sizes compare on equal
    // pixels.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < kHeight; ++y) {
      std::uint8_t* row = p.Row(y);
      for (int x = 0; x < kWidth; ++x) {
        // The first two channels ramp over 0 to 199 and the third over 0 to 99. With the offset of
        // 30 and noise of up to 6 either way, values stay within 24 to 235, so the clamp does not
        // flatten any noise.
        const int base[3] = {x * 200 / kWidth, y * 200 / kHeight,
                             (x + y) * 100 / (kWidth + kHeight)};
        for (int c = 0; c < 3; ++c) {
          row[x * 3 + c] =
              static_cast<std::uint8_t>(std::clamp(base[c] + 30 + noise(random), 0, 255));
        }
      }
    }
    return p;
  }();
  return picture;
}

fs::path OutFile() {
  static const fs::path file = [] {
    std::string pattern = (fs::temp_directory_path() / "dotwright-png-XXXXXX").string();
    // mkstemp fills in the X's in place and creates the file. Only the name is needed, so the
    // descriptor is closed at once.
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return fs::path(pattern);
  }();
  return file;
}

// Both benchmarks overwrite the same file, so each must call this right after its own loop.
void ReportSize(benchmark::State& state) {
  std::error_code error;
  state.counters["MB"] = static_cast<double>(fs::file_size(OutFile(), error)) / 1e6;
}

void BM_WritePng(benchmark::State& state) {
  const dw::Raster& picture = Photo();
  for (auto _ : state) {
    if (!dw::WritePng(picture, OutFile())) state.SkipWithError("write failed");
  }
  ReportSize(state);
}

void BM_WritePngDefaultCompression(benchmark::State& state) {
  const dw::Raster& picture = Photo();
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB;
    // Row stride 0 means tightly packed rows, here 6000 x 3 = 18000 bytes each. A return of 0 is
    // failure.
    if (png_image_write_to_file(&image, OutFile().c_str(), 0, picture.Data(), 0, nullptr) == 0) {
      state.SkipWithError("write failed");
    }
    png_image_free(&image);
  }
  ReportSize(state);
}

BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WritePngDefaultCompression)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the shared output file can be removed after the
// last benchmark.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ignored;
  fs::remove(OutFile(), ignored);
  return 0;
}
