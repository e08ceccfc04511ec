// A 100-frame block of a 720 x 576 AVI read into a control the way the
// input store reads it (DecodeBlock), against the decoding libraries alone on
// the same coded frames held in memory:
// - Motion JPEG against libjpeg-turbo decoding the frames to RGB; goal at
//   most 1.2 times.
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

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/InputBench.h"
#include "core/engine/TLead.h"
#include "input/decode/DecodeBlock.h"
#include "input/decode/FfmpegHandles.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using dw::bench::RgbBuffer;
using dw::test::CodedFrame;

constexpr int kWidth = 720;
constexpr int kHeight = 576;
constexpr int kFrames = 250;
constexpr int kBlock = 100;
constexpr int kRuns = 10;
constexpr double kMjpegGoal = 1.2;
constexpr double kCodecGoal = 1.15;

struct Codec {
  const char* name;
  const char* encoder;  // null when this libavcodec has none
  AVCodecID id;
  int bFrames;
  int qscale;  // 0: the encoder's own rate control
};

// Motion JPEG and MPEG-4 as cameras write them, without B-frames; H.264 as
// encoders commonly write it, with B-frames, so its decoder reorders.
const Codec kMjpeg{"mjpeg", "mjpeg", AV_CODEC_ID_MJPEG, 0, 3};
const Codec kMpeg4{"mpeg4", "mpeg4", AV_CODEC_ID_MPEG4, 0, 3};
const Codec kH264{"h264", dw::bench::FirstEncoder(dw::bench::kH264Encoders), AV_CODEC_ID_H264, 2,
                  0};

struct Video {
  fs::path file;
  std::vector<CodedFrame> frames;
  // The same frames as packets libavcodec takes without a copy.
  std::vector<dw::PacketHandle> packets;
};

const dw::test::TempDir& Folder() {
  static const dw::test::TempDir folder;
  return folder;
}

bool FillPackets(Video& video) {
  for (const CodedFrame& frame : video.frames) {
    dw::PacketHandle packet(av_packet_alloc());
    if (!packet || av_new_packet(packet.get(), static_cast<int>(frame.bytes.size())) != 0) {
      return false;
    }
    std::memcpy(packet->data, frame.bytes.data(), frame.bytes.size());
    video.packets.push_back(std::move(packet));
  }
  return video.packets.size() == kFrames;
}

// A camera panning across the scene, made once per codec; null when it
// cannot be made.
const Video* MadeVideo(const Codec& codec) {
  static std::map<std::string, Video> made;
  const auto [entry, fresh] = made.try_emplace(codec.name);
  Video& video = entry->second;
  if (fresh) {
    video.file = Folder() / (std::string(codec.name) + ".avi");
    dw::test::MediaRecipe recipe;
    recipe.muxer = "avi";
    recipe.encoder = codec.encoder;
    recipe.frames = kFrames;
    recipe.width = kWidth;
    recipe.height = kHeight;
    recipe.gop = 25;
    recipe.bFrames = codec.bFrames;
    recipe.qscale = codec.qscale;
    recipe.yuv420 = true;
    const bool written = dw::test::WriteMedia(video.file, recipe, [](int i) {
      return dw::test::ScenePicture(kWidth, kHeight, 3 * i, i);
    });
    if (written) video.frames = dw::test::VideoPackets(video.file);
    if (!FillPackets(video)) video.packets.clear();
  }
  return video.packets.empty() ? nullptr : &video;
}

double KilobytesPerFrame(const Video& video) {
  return static_cast<double>(fs::file_size(video.file)) / kFrames / 1000.0;
}

// Where the pictures of a reference go: one buffer for all, or a buffer
// each, kept until released.
class Pictures {
 public:
  explicit Pictures(bool held) : held_(held) {}
  void Release() { kept_.clear(); }
  RgbBuffer& Next() { return held_ ? kept_.emplace_back() : one_; }
  const RgbBuffer& Last() const { return held_ ? kept_.back() : one_; }

 private:
  bool held_;
  RgbBuffer one_;
  std::vector<RgbBuffer> kept_;
};

// libavcodec on its own: a fresh decoder for the block, fed from the key
// frame at or before the block's first frame, every picture of the block
// converted to RGB.
class CodecReference {
 public:
  CodecReference(AVCodecID id, bool held) : id_(id), out_(held) {}

  // Pictures of frames first0 .. first0 + count - 1 (0-based) decoded.
  int Decode(const Video& video, int first0, int count) {
    const AVCodec* decoder = avcodec_find_decoder(id_);
    dw::CodecContextHandle context(avcodec_alloc_context3(decoder));
    context->width = kWidth;
    context->height = kHeight;
    if (avcodec_open2(context.get(), decoder, nullptr) != 0) return 0;
    int leadIn = first0;
    while (leadIn > 0 && !video.frames[static_cast<std::size_t>(leadIn)].key) --leadIn;
    position_ = leadIn;
    kept_ = 0;
    for (auto next = static_cast<std::size_t>(leadIn); kept_ < count && next < video.packets.size();
         ++next) {
      if (avcodec_send_packet(context.get(), video.packets[next].get()) != 0) return 0;
      Receive(*context, first0, count);
    }
    if (kept_ < count && avcodec_send_packet(context.get(), nullptr) == 0) {
      Receive(*context, first0, count);
    }
    return kept_;
  }
  const RgbBuffer& Last() const { return out_.Last(); }
  void Release() { out_.Release(); }

 private:
  void Receive(AVCodecContext& context, int first0, int count) {
    while (avcodec_receive_frame(&context, frame_.get()) == 0) {
      if (position_ >= first0 && kept_ < count) {
        Convert(*frame_);
        ++kept_;
      }
      ++position_;
      av_frame_unref(frame_.get());
    }
  }

  void Convert(const AVFrame& frame) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    scaler_.reset(sws_getCachedContext(scaler_.release(), frame.width, frame.height, format,
                                       frame.width, frame.height, AV_PIX_FMT_RGB24, SWS_BICUBIC,
                                       nullptr, nullptr, nullptr));
    // The frame's own matrix and range, as a careful caller sets them.
    sws_setColorspaceDetails(scaler_.get(), sws_getCoefficients(frame.colorspace),
                             frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    RgbBuffer& rgb = out_.Next();
    rgb.Fit(static_cast<std::size_t>(frame.width) * frame.height * 3);
    std::uint8_t* planes[4] = {rgb.bytes.get(), nullptr, nullptr, nullptr};
    int strides[4] = {frame.width * 3, 0, 0, 0};
    sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
  }

  AVCodecID id_;
  Pictures out_;
  dw::FrameHandle frame_{av_frame_alloc()};
  dw::ScalerHandle scaler_;
  int position_ = 0;
  int kept_ = 0;
};

// The block's last picture is checked against the reference's, so both are
// seen to do the same work.
bool SamePictures(const dw::TLead& lead, const RgbBuffer& reference) {
  if (lead.BitmapListCount() != kBlock) return false;
  const dw::Raster& last = lead.BitmapListItem(kBlock - 1);
  return last.DataSize() == reference.size &&
         std::memcmp(last.Data(), reference.bytes.get(), reference.size) == 0;
}

void BM_MjpegBlock(benchmark::State& state, int first0) {
  const Video* video = MadeVideo(kMjpeg);
  if (video == nullptr) {
    state.SkipWithError("the Motion JPEG video could not be made");
    return;
  }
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
  state.counters["kB_per_frame"] = KilobytesPerFrame(*video);
}

// `following`: the block before it was read just before, as when a video
// plays across a window, so the decoder goes on where that block ended.
void BM_CodecBlock(benchmark::State& state, const Codec& codec, int first0, bool following) {
  if (codec.encoder == nullptr) {
    std::printf("%s: this libavcodec has no encoder for it; case skipped\n", codec.name);
    state.SkipWithError("no encoder");
    return;
  }
  const Video* video = MadeVideo(codec);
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
  state.counters["kB_per_frame"] = KilobytesPerFrame(*video);
}

BENCHMARK_CAPTURE(BM_MjpegBlock, first, 0)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MjpegBlock, second, kBlock)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, mpeg4_first, kMpeg4, 0, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, mpeg4_second, kMpeg4, kBlock, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, h264_first, kH264, 0, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, h264_second, kH264, kBlock, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecBlock, h264_following, kH264, kBlock, true)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
