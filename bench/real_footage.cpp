// Phone and camera footage made with FFmpeg's own encoders (the `ffmpeg`
// command, as phones write it: H.264 with B-frames, HEVC in 10 bits).
//
// Adding a 4-second 4K clip as the add command does (the decode test, then
// the store decoding its first window), against libavcodec with its default
// threads decoding the same frames from the file. Goal: at most 1.5 times.
// peak_MB is the high-water mark of resident memory during the add, the
// decoders included; goal 1.1 GB for 4K, 500 MB for 1080p.
//
// A cold jump to frame 15,000 of a 10-minute 720p H.264 clip, in MP4 and
// AVI, against a cold jump to frame 300: the clip is added (its first window
// decoded), another file is shown, so no decoder goes on, and the frame is
// typed in. Goal: at most 1.3 times.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "bench/InputBench.h"
#include "core/PictureMemory.h"
#include "core/engine/TLead.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/InputCommands.h"

namespace {

namespace fs = std::filesystem;

constexpr double kAddGoal = 1.5;
constexpr double kJumpGoal = 1.3;
constexpr int kRuns = 3;
constexpr int kFarFrame = 15000;
constexpr int kNearFrame = 300;

struct Clip {
  const char* name;
  // The `ffmpeg` arguments between the input and the output file.
  const char* source;
  const char* encode;
  double memoryGoalMB;
};

const Clip k4kH264{"4k-h264.mp4", "testsrc2=s=3840x2160:r=30:d=4",
                   "-c:v libx264 -preset veryfast -bf 2 -g 60 -pix_fmt yuv420p", 1100};
const Clip k4kHevc{"4k-hevc10.mp4", "testsrc2=s=3840x2160:r=30:d=4",
                   "-c:v libx265 -preset ultrafast -x265-params log-level=none -g 60 "
                   "-pix_fmt yuv420p10le -tag:v hvc1",
                   1100};
const Clip k1080p{"1080p-h264.mp4", "testsrc2=s=1920x1080:r=30:d=10",
                  "-c:v libx264 -preset veryfast -bf 2 -g 60 -pix_fmt yuv420p", 500};
const Clip kLongMp4{"long-720p.mp4", "testsrc2=s=1280x720:r=30:d=600",
                    "-c:v libx264 -preset ultrafast -bf 2 -g 60 -pix_fmt yuv420p", 0};
const Clip kLongAvi{"long-720p.avi", "testsrc2=s=1280x720:r=30:d=600",
                    "-c:v libx264 -preset ultrafast -bf 2 -g 60 -pix_fmt yuv420p", 0};

// Made once per run of the program, in its own folder.
const fs::path* MadeClip(const Clip& clip) {
  static std::map<std::string, fs::path> made;
  const auto [entry, fresh] = made.try_emplace(clip.name);
  if (fresh) {
    const fs::path file = dw::bench::Folder() / clip.name;
    const std::string command = std::string("ffmpeg -v error -nostdin -y -f lavfi -i ") +
                                clip.source + " " + clip.encode + " " + file.string();
    if (std::system(command.c_str()) == 0) entry->second = file;
  }
  return entry->second.empty() ? nullptr : &entry->second;
}

// libavcodec with its default threads, decoding the first `frames` frames.
bool DecodeWithFfmpeg(const fs::path& file, int frames) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) != 0) return false;
  const dw::FormatHandle format(opened);
  if (avformat_find_stream_info(opened, nullptr) < 0) return false;
  const int stream = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) return false;
  const AVCodecParameters* parameters = opened->streams[stream]->codecpar;
  dw::CodecContextHandle codec(avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id)));
  if (!codec || avcodec_parameters_to_context(codec.get(), parameters) < 0) return false;
  codec->thread_count = 0;
  if (avcodec_open2(codec.get(), nullptr, nullptr) != 0) return false;
  dw::PacketHandle packet(av_packet_alloc());
  dw::FrameHandle frame(av_frame_alloc());
  int decoded = 0;
  bool draining = false;
  while (decoded < frames) {
    if (!draining) {
      if (av_read_frame(opened, packet.get()) < 0) {
        draining = true;
        avcodec_send_packet(codec.get(), nullptr);
      } else {
        if (packet->stream_index == stream) avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
      }
    }
    int received = 0;
    while ((received = avcodec_receive_frame(codec.get(), frame.get())) == 0) {
      ++decoded;
      av_frame_unref(frame.get());
    }
    if (draining && received == AVERROR_EOF) break;
  }
  return decoded >= frames;
}

void BM_AddClip(benchmark::State& state, const Clip& clip) {
  const fs::path* file = MadeClip(clip);
  if (file == nullptr) {
    state.SkipWithError("the clip could not be made");
    return;
  }
  dw::KeepPictureMemory();
  dw::DefaultFrameSource decoders;
  std::vector<double> ours;
  std::vector<double> reference;
  double peak = 0;
  int windowFrames = 0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      dw::TLead work;
      malloc_trim(0);
      const double before = dw::bench::StatusBytes("VmRSS");
      dw::bench::ResetPeak();
      dw::TFrameControl store(decoders);
      bool added = false;
      ours.push_back(dw::bench::Millis([&] {
        const auto steps = dw::AddInputFiles(store, decoders, work, {*file},
                                             dw::InsertPosition::kAfter, dw::AddedZoom{});
        added = steps.size() == 1 && steps[0].status == 0;
      }));
      if (!added) {
        state.SkipWithError("the clip was not added");
        return;
      }
      peak = std::max(peak, dw::bench::StatusBytes("VmHWM") - before);
      windowFrames = store.CurrentControl()->BitmapListCount();
      reference.push_back(dw::bench::Millis([&] { DecodeWithFfmpeg(*file, windowFrames); }));
    }
    state.SetIterationTime(dw::bench::Median(ours) / 1000.0);
  }
  const double ratio = dw::bench::Median(ours) / dw::bench::Median(reference);
  state.counters["ours_ms"] = dw::bench::Median(ours);
  state.counters["ffmpeg_ms"] = dw::bench::Median(reference);
  state.counters["window_frames"] = windowFrames;
  state.counters["ratio"] = ratio;
  state.counters["goal_ratio"] = ratio / kAddGoal;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["memory_goal_ratio"] = peak / 1e6 / clip.memoryGoalMB;
}

// A fresh store showing frame `number` right after another file was shown,
// so no decoder goes on from before.
double ColdJump(dw::DefaultFrameSource& decoders, const fs::path& file, const fs::path& other,
                int number, bool& shown) {
  dw::TFrameControl elsewhere(decoders);
  elsewhere.InsertAfter(other, 100);
  dw::TLead work;
  dw::TFrameControl cold(decoders);
  dw::AddInputFiles(cold, decoders, work, {file}, dw::InsertPosition::kAfter, dw::AddedZoom{});
  elsewhere.Select(0);
  dw::TLead* window = nullptr;
  const double ms = dw::bench::Millis([&] { window = cold.Select(number - 1); });
  shown = window != nullptr && window->BitmapListCount() > 0;
  return ms;
}

void BM_ColdJump(benchmark::State& state, const Clip& clip) {
  const fs::path* file = MadeClip(clip);
  const fs::path* other = MadeClip(k1080p);
  if (file == nullptr || other == nullptr) {
    state.SkipWithError("the clips could not be made");
    return;
  }
  dw::KeepPictureMemory();
  dw::DefaultFrameSource decoders;
  std::vector<double> far;
  std::vector<double> near;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      bool shownFar = false;
      bool shownNear = false;
      far.push_back(ColdJump(decoders, *file, *other, kFarFrame, shownFar));
      near.push_back(ColdJump(decoders, *file, *other, kNearFrame, shownNear));
      if (!shownFar || !shownNear) {
        state.SkipWithError("a frame was not shown");
        return;
      }
    }
    state.SetIterationTime(dw::bench::Median(far) / 1000.0);
  }
  const double ratio = dw::bench::Median(far) / dw::bench::Median(near);
  state.counters["far_ms"] = dw::bench::Median(far);
  state.counters["near_ms"] = dw::bench::Median(near);
  state.counters["ratio"] = ratio;
  state.counters["goal_ratio"] = ratio / kJumpGoal;
}

BENCHMARK_CAPTURE(BM_AddClip, h264_4k, k4kH264)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddClip, hevc10_4k, k4kHevc)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddClip, h264_1080p, k1080p)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdJump, h264_mp4, kLongMp4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdJump, h264_avi, kLongAvi)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
