#pragma once

// Shared by the input decoding and input store benchmarks: the choice of an
// H.264 encoder, timing our path against references in the same run, and
// libjpeg-turbo on its own as the reference for JPEG decoding.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "core/PictureMemory.h"
#include "tests/support/FfmpegFixture.h"

namespace dw::bench {

// libavcodec's H.264 encoders that run without special hardware.
inline constexpr std::array<const char*, 2> kH264Encoders{"libx264", "libopenh264"};

// The first of the encoders this libavcodec has; null when it has none.
template <std::size_t N>
const char* FirstEncoder(const std::array<const char*, N>& names) {
  for (const char* name : names) {
    if (test::EncoderAvailable(name)) return name;
  }
  return nullptr;
}

template <typename F>
double Millis(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Minor page faults of this process so far: each is a page of fresh memory
// the kernel hands over.
inline long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Runs our path, the reference and the reference that keeps its pictures in
// turn once per iteration, after one warm-up run of each, so a change of the
// machine's speed touches all alike. Before every run `release` frees the
// pictures of the last ones, which the heap keeps for the next as the
// program's does (KeepPictureMemory). The benchmark's own time is ours (manual time). Counters:
// the medians, our ratio to the reference, the goal for it and the ratio
// over the goal (at most 1 meets it), our ratio to the keeping reference,
// and the page faults of each run.
template <typename Release, typename Ours, typename Reference, typename Keeping>
void TimeAgainst(benchmark::State& state, double goalRatio, Release&& release, Ours&& ours,
                 Reference&& reference, Keeping&& keeping) {
  struct Series {
    std::vector<double> ms;
    std::vector<double> faults;
  };
  KeepPictureMemory();
  const auto run = [&](auto& f, Series* series) {
    release();
    const long before = PageFaults();
    const double ms = Millis(f);
    if (series == nullptr) return;
    series->ms.push_back(ms);
    series->faults.push_back(static_cast<double>(PageFaults() - before));
  };
  run(ours, nullptr);
  run(reference, nullptr);
  run(keeping, nullptr);
  Series o;
  Series r;
  Series k;
  for (auto _ : state) {
    run(ours, &o);
    run(reference, &r);
    run(keeping, &k);
    state.SetIterationTime(o.ms.back() / 1000.0);
  }
  const double ratio = Median(o.ms) / Median(r.ms);
  state.counters["ours_ms"] = Median(o.ms);
  state.counters["ref_ms"] = Median(r.ms);
  state.counters["ratio"] = ratio;
  state.counters["goal"] = goalRatio;
  state.counters["goal_ratio"] = ratio / goalRatio;
  state.counters["held_ref_ms"] = Median(k.ms);
  state.counters["ratio_to_held"] = Median(o.ms) / Median(k.ms);
  state.counters["ours_faults"] = Median(o.faults);
  state.counters["ref_faults"] = Median(r.faults);
  state.counters["held_faults"] = Median(k.faults);
}

// An RGB picture, rows without padding, left uninitialised for a decoder to
// fill.
struct RgbBuffer {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;

  void Fit(std::size_t wanted) {
    if (wanted == size) return;
    bytes = std::make_unique_for_overwrite<std::uint8_t[]>(wanted);
    size = wanted;
  }
};

// libjpeg-turbo decoding from memory to RGB with nothing around it: one
// decoder kept for every call, rows read as many at a time as asked for.
class JpegReference {
 public:
  JpegReference() {
    cinfo_.err = jpeg_std_error(&error_);
    jpeg_create_decompress(&cinfo_);
  }
  ~JpegReference() { jpeg_destroy_decompress(&cinfo_); }
  JpegReference(const JpegReference&) = delete;
  JpegReference& operator=(const JpegReference&) = delete;

  // The files are our own: a damaged one ends the program in libjpeg.
  void Decode(std::span<const std::uint8_t> bytes, RgbBuffer& rgb) {
    jpeg_mem_src(&cinfo_, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo_, TRUE);
    cinfo_.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo_);
    const std::size_t stride = std::size_t{cinfo_.output_width} * 3;
    rgb.Fit(stride * cinfo_.output_height);
    JSAMPROW rows[16];
    while (cinfo_.output_scanline < cinfo_.output_height) {
      const JDIMENSION n = std::min<JDIMENSION>(16, cinfo_.output_height - cinfo_.output_scanline);
      for (JDIMENSION i = 0; i < n; ++i) {
        rows[i] = rgb.bytes.get() + (cinfo_.output_scanline + i) * stride;
      }
      jpeg_read_scanlines(&cinfo_, rows, n);
    }
    jpeg_finish_decompress(&cinfo_);
  }

 private:
  jpeg_decompress_struct cinfo_{};
  jpeg_error_mgr error_{};
};

}  // namespace dw::bench
