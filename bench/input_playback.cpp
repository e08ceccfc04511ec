// Playback of a Motion JPEG AVI through the input store, as the input page
// plays it: each frame made current at the clip's rate (25 frames a second)
// with the store's Select, and timed. Sizes: a PAL camera's 720 x 576
// (windows of 100 frames) and 1920 x 1080 (windows of 43 within the memory
// budget).
//
// Figures: the longest wait for a frame inside a window (longest_ms) and
// the longest at a window's first frame (boundary_ms), against one frame
// decoded by libjpeg-turbo alone on one thread (frame_ms) and one window of
// such decodes (window_ms). Goals: inside a window at most one frame's
// decode; at a window's start at most one window's decode. The one_thread
// cases decode every frame when it is shown, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/InputBench.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "tests/support/PictureWorkers.h"

namespace {

constexpr int kFrames = 200;
constexpr int kDecodesTimed = 20;

// libjpeg-turbo's median time for one frame of the video.
double FrameMillis(const dw::bench::Video& video) {
  dw::bench::JpegReference jpeg;
  dw::bench::RgbBuffer rgb;
  std::vector<double> ms;
  for (int i = 0; i < kDecodesTimed; ++i) {
    const auto& bytes = video.frames[static_cast<std::size_t>(i)].bytes;
    ms.push_back(dw::bench::Millis([&] { jpeg.Decode(bytes, rgb); }));
  }
  return dw::bench::Median(ms);
}

// `workers`: 0 for one a core, as the program runs.
void BM_Playback(benchmark::State& state, int width, int height, int workers) {
  const dw::bench::Video* video =
      dw::bench::MadeVideo(dw::bench::kMjpeg, kFrames, "avi", width, height);
  if (video == nullptr) {
    state.SkipWithError("the Motion JPEG video could not be made");
    return;
  }
  const double frameMs = FrameMillis(*video);
  const dw::test::PictureWorkers threads(workers);
  dw::DefaultFrameSource decoders;
  double longest = 0;
  double boundary = 0;
  int windowFrames = 0;
  for (auto _ : state) {
    dw::TFrameControl store(decoders);
    if (store.InsertAfter(video->file, 100) != dw::kInputOk || store.TotalFrames() != kFrames) {
      state.SkipWithError("the video was not added");
      return;
    }
    const std::chrono::milliseconds delay(store.CurrentControl()->BitmapDelay);
    windowFrames = store.Current()->DecodedWindowFrames();
    int base = store.Current()->windowBase;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i < kFrames; ++i) {
      std::this_thread::sleep_until(start + delay * i);
      const double ms = dw::bench::Millis([&] { store.Select(i); });
      if (!store.Current()->HoldsFrame(i)) {
        state.SkipWithError("a frame was not shown");
        return;
      }
      if (store.Current()->windowBase != base) {
        base = store.Current()->windowBase;
        boundary = std::max(boundary, ms);
      } else {
        longest = std::max(longest, ms);
      }
    }
  }
  const double windowMs = frameMs * windowFrames;
  state.counters["longest_ms"] = longest;
  state.counters["boundary_ms"] = boundary;
  state.counters["frame_ms"] = frameMs;
  state.counters["window_ms"] = windowMs;
  state.counters["window_frames"] = windowFrames;
  state.counters["goal_ratio"] = longest / frameMs;
  state.counters["boundary_goal_ratio"] = boundary / windowMs;
}

BENCHMARK_CAPTURE(BM_Playback, pal, 720, 576, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Playback, pal_one_thread, 720, 576, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Playback, hd, 1920, 1080, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Playback, hd_one_thread, 1920, 1080, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
