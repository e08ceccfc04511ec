// A 100-frame block of a 720 x 576 AVI read into a control the way the
// input store reads it (DecodeBlock), against the decoding libraries alone on
// the same coded frames held in memory:
// - Motion JPEG against libjpeg-turbo decoding the frames to RGB on one
//   thread; goal at most 1.2 times. Ours decodes on one thread a core, and
//   in the one_thread case on one thread, as the reference does.
// - MPEG-4 Visual and H.264 against libavcodec decoding the frames and
//   libswscale turning each into RGB with FFmpeg's default scaler settings,
//   the least a caller that wants RGB pictures does; goal at most 1.15
//   times.
// The references write every picture into one buffer. held_ref_ms is the
// same reference writing each picture into a buffer of its own and keeping
// the block, as a window of 100 pictures must; the difference is the cost of
// holding the pictures.
// The first block is what adding a video decodes; the second starts between
// key frames, where decoding must begin at an earlier frame, and, read
// right after the first ("following"), goes on with the first's decoder.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/InputBench.h"
#include "core/engine/TLead.h"
#include "input/decode/DecodeBlock.h"
#include "tests/support/PictureWorkers.h"

namespace {

using dw::bench::CodecReference;
using dw::bench::Pictures;
using dw::bench::Video;

constexpr int kFrames = 250;
constexpr int kBlock = 100;
constexpr int kRuns = 10;
constexpr double kMjpegGoal = 1.2;
constexpr double kCodecGoal = 1.15;

// The block's last picture is checked against the reference's, so both are
// seen to do the same work.
bool SamePictures(const dw::TLead& lead, const dw::bench::RgbBuffer& reference) {
  return lead.BitmapListCount() == kBlock &&
         dw::bench::SamePicture(lead.BitmapListItem(kBlock - 1), reference);
}

// `workers`: the threads our frames decode on, 0 for one a core as the
// program runs; the reference decodes on one.
void BM_MjpegBlock(benchmark::State& state, int first0, int workers) {
  const Video* video = dw::bench::MadeVideo(dw::bench::kMjpeg, kFrames);
  if (video == nullptr) {
    state.SkipWithError("the Motion JPEG video could not be made");
    return;
  }
  const dw::test::PictureWorkers threads(workers);
  dw::TLead lead;
  dw::bench::JpegReference jpeg;
  const auto ours = [&] {
    benchmark::DoNotOptimize(dw::DecodeBlock(lead, video->file, first0 + 1, kBlock));
  };
  const auto reference = [&](Pictures& out) {
    for (int i = first0; i < first0 + kBlock; ++i) {
      jpeg.Decode(video->frames[static_cast<std::size_t>(i)].bytes, out.Next());
    }
  };
  Pictures one(false);
  Pictures held(true);
  ours();
  reference(one);
  if (!SamePictures(lead, one.Last())) {
    state.SkipWithError("our pictures differ from libjpeg-turbo's");
    return;
  }
  dw::bench::TimeAgainst(
      state, kMjpegGoal,
      [&] {
        lead.ClearBitmapList();
        held.Release();
      },
      ours, [&] { reference(one); }, [&] { reference(held); });
  state.counters["kB_per_frame"] = dw::bench::KilobytesPerFrame(*video);
}

// `following`: the block before it was read just before, as when a video
// plays across a window, so the decoder goes on where that block ended.
void BM_CodecBlock(benchmark::State& state, const dw::bench::Codec& codec, int first0,
                   bool following) {
  if (codec.encoder == nullptr) {
    std::printf("%s: this libavcodec has no encoder for it; case skipped\n", codec.name);
    state.SkipWithError("no encoder");
    return;
  }
  const Video* video = dw::bench::MadeVideo(codec, kFrames);
  if (video == nullptr) {
    state.SkipWithError("the video could not be made");
    return;
  }
  dw::TLead lead;
  CodecReference one(codec.id, false);
  CodecReference held(codec.id, true);
  const auto ours = [&] {
    benchmark::DoNotOptimize(dw::DecodeBlock(lead, video->file, first0 + 1, kBlock));
  };
  ours();
  if (one.Decode(*video, first0, kBlock) != kBlock || !SamePictures(lead, one.Last())) {
    state.SkipWithError("our pictures differ from libavcodec's");
    return;
  }
  dw::bench::TimeAgainst(
      state, kCodecGoal,
      [&] {
        lead.ClearBitmapList();
        held.Release();
        if (following) {
          dw::DecodeBlock(lead, video->file, first0 - kBlock + 1, kBlock);
          lead.ClearBitmapList();
        }
      },
      ours, [&] { benchmark::DoNotOptimize(one.Decode(*video, first0, kBlock)); },
      [&] { benchmark::DoNotOptimize(held.Decode(*video, first0, kBlock)); });
  state.counters["kB_per_frame"] = dw::bench::KilobytesPerFrame(*video);
}

BENCHMARK_CAPTURE(BM_MjpegBlock, first, 0, 0)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MjpegBlock, second, kBlock, 0)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MjpegBlock, first_one_thread, 0, 1)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, mpeg4_first, dw::bench::kMpeg4, 0, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, mpeg4_second, dw::bench::kMpeg4, kBlock, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, h264_first, dw::bench::kH264, 0, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, h264_second, dw::bench::kH264, kBlock, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, h264_following, dw::bench::kH264, kBlock, true)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
