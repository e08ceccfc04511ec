// Device-level reduction and the compression preview on a busy panel frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "core/CompressionPreview.h"
#include "core/ReduceToDeviceLevels.h"
#include "tests/support/Pictures.h"

namespace {

using dw::Raster;

constexpr double kReduceGoalMicros = 200.0;
constexpr double kPreviewGoalRatio = 1.3;
constexpr int kTimingRuns = 400;

Raster BusyFrame() { return dw::test::NoisyGradient(160, 54, 60); }

template <typename F>
double MeanMicros(F&& f) {
  f();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimingRuns; ++i) f();
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count() / kTimingRuns;
}

void BM_ReduceToDeviceLevels(benchmark::State& state) {
  const int item = static_cast<int>(state.range(0));
  const Raster frame = BusyFrame();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(dw::ReduceToDeviceLevels(frame, item));
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  const double micros = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = micros;
  state.counters["goal_ratio"] = micros / kReduceGoalMicros;
}
BENCHMARK(BM_ReduceToDeviceLevels)->ArgName("dither_item")->DenseRange(0, 3);

// A plain libjpeg-turbo encode, with objects made for the call.
std::vector<unsigned char> PlainEncode(const Raster& rgb, int quality) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &bytes, &size);
  c.image_width = static_cast<JDIMENSION>(rgb.Width());
  c.image_height = static_cast<JDIMENSION>(rgb.Height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(rgb.Height()));
  for (int y = 0; y < rgb.Height(); ++y) rows[y] = const_cast<JSAMPROW>(rgb.Row(y));
  while (c.next_scanline < c.image_height) {
    jpeg_write_scanlines(&c, rows.data() + c.next_scanline, c.image_height - c.next_scanline);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<unsigned char> encoded(bytes, bytes + size);
  std::free(bytes);
  return encoded;
}

// A plain libjpeg-turbo decode, with objects made for the call.
Raster PlainDecode(const std::vector<unsigned char>& encoded, int width, int height) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr err{};
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, encoded.data(), static_cast<unsigned long>(encoded.size()));
  jpeg_read_header(&d, TRUE);
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  Raster decoded(width, height, 24);
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = decoded.Row(y);
  while (d.output_scanline < d.output_height) {
    jpeg_read_scanlines(&d, rows.data() + d.output_scanline, d.output_height - d.output_scanline);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return decoded;
}

constexpr int kQualities[] = {90, 45, 22, 11, 5, 2, 1};

void RunPreview(benchmark::State& state, const Raster& frame) {
  dw::CompressionPreviewer previewer;
  for (auto _ : state) benchmark::DoNotOptimize(previewer.Preview(frame, 1));
  const dw::CompressionPreviewResult result = previewer.Preview(frame, 1);
  const double preview = MeanMicros([&] { benchmark::DoNotOptimize(previewer.Preview(frame, 1)); });
  const int w = frame.Width();
  const int h = frame.Height();
  // The goal's reference: one encode and decode at the quality it ends on.
  const double plain = MeanMicros(
      [&] { benchmark::DoNotOptimize(PlainDecode(PlainEncode(frame, result.quality), w, h)); });
  // The least any implementation of the search can do: every encoding it
  // must try, then one decode.
  const double sequence = MeanMicros([&] {
    for (int i = 0; i + 1 < result.encodings; ++i) {
      benchmark::DoNotOptimize(PlainEncode(frame, kQualities[i]));
    }
    benchmark::DoNotOptimize(PlainDecode(PlainEncode(frame, result.quality), w, h));
  });
  state.counters["quality"] = result.quality;
  state.counters["encodings"] = result.encodings;
  state.counters["preview_us"] = preview;
  state.counters["plain_us"] = plain;
  state.counters["ratio"] = preview / plain;
  state.counters["goal_ratio"] = preview / plain / kPreviewGoalRatio;
  state.counters["sequence_us"] = sequence;
  state.counters["ratio_to_sequence"] = preview / sequence;
}

void BM_CompressionPreviewBusy(benchmark::State& state) { RunPreview(state, BusyFrame()); }
BENCHMARK(BM_CompressionPreviewBusy);

// A frame that fits at the first quality: one encoding, so the ratio shows
// what the previewer adds to a single plain round trip.
void BM_CompressionPreviewSmooth(benchmark::State& state) {
  RunPreview(state, dw::test::NoisyGradient(160, 54, 2));
}
BENCHMARK(BM_CompressionPreviewSmooth);

}  // namespace

BENCHMARK_MAIN();
