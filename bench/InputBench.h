#pragma once

// Shared by the input decoding and input store benchmarks: the videos they
// read and the choice of their encoders, timing our path against references
// in the same run, and libjpeg-turbo and libavcodec on their own as the
// references.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "core/PictureMemory.h"
#include "core/engine/Raster.h"
#include "input/decode/FfmpegHandles.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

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

// A kB figure of /proc/self/status, in bytes; -1 when it cannot be read.
inline double StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string name;
  while (status >> name) {
    double kb = 0;
    if (name == key + ":" && status >> kb) return kb * 1024;
    status.ignore(4096, '\n');
  }
  return -1;
}

// Sets the high-water mark of resident memory back to what is resident now.
inline bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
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

// The videos' picture size, a PAL camera's.
inline constexpr int kVideoWidth = 720;
inline constexpr int kVideoHeight = 576;

struct Codec {
  const char* name;
  const char* encoder;  // null when this libavcodec has none
  AVCodecID id;
  int bFrames;
  int qscale;  // 0: the encoder's own rate control
};

// Motion JPEG and MPEG-4 as cameras write them, without B-frames; H.264 as
// encoders commonly write it, with B-frames, so its decoder reorders.
inline const Codec kMjpeg{"mjpeg", "mjpeg", AV_CODEC_ID_MJPEG, 0, 3};
inline const Codec kMpeg4{"mpeg4", "mpeg4", AV_CODEC_ID_MPEG4, 0, 3};
inline const Codec kH264{"h264", FirstEncoder(kH264Encoders), AV_CODEC_ID_H264, 2, 0};

struct Video {
  std::filesystem::path file;
  std::vector<test::CodedFrame> frames;
  // The same frames as packets libavcodec takes without a copy.
  std::vector<PacketHandle> packets;
  // The stream's codec setup, which containers such as MP4 keep apart from
  // the packets.
  std::vector<std::uint8_t> extradata;
};

// The codec setup the container holds for the file's video stream.
inline std::vector<std::uint8_t> StreamExtradata(const std::filesystem::path& file) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, file.c_str(), nullptr, nullptr) != 0) return {};
  const FormatHandle format(opened);
  if (avformat_find_stream_info(opened, nullptr) < 0) return {};
  const int stream = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream < 0) return {};
  const AVCodecParameters& codec = *opened->streams[stream]->codecpar;
  return {codec.extradata, codec.extradata + codec.extradata_size};
}

inline const test::TempDir& Folder() {
  static const test::TempDir folder;
  return folder;
}

inline bool FillPackets(Video& video, std::size_t frames) {
  for (const test::CodedFrame& frame : video.frames) {
    PacketHandle packet(av_packet_alloc());
    if (!packet || av_new_packet(packet.get(), static_cast<int>(frame.bytes.size())) != 0) {
      return false;
    }
    std::memcpy(packet->data, frame.bytes.data(), frame.bytes.size());
    video.packets.push_back(std::move(packet));
  }
  return video.packets.size() == frames;
}

// A camera panning across the scene in a video of `frames` frames at
// width x height in the muxer's container (an AVI at the PAL size unless
// said), made once per codec, length, container and size; null when it
// cannot be made.
inline const Video* MadeVideo(const Codec& codec, int frames, const char* muxer = "avi",
                              int width = kVideoWidth, int height = kVideoHeight) {
  static std::map<std::string, Video> made;
  const std::string name = std::string(codec.name) + "-" + std::to_string(frames) + "-" +
                           std::to_string(width) + "x" + std::to_string(height) + "." + muxer;
  const auto [entry, fresh] = made.try_emplace(name);
  Video& video = entry->second;
  if (fresh && codec.encoder != nullptr) {
    video.file = Folder() / name;
    test::MediaRecipe recipe;
    recipe.muxer = muxer;
    recipe.encoder = codec.encoder;
    recipe.frames = frames;
    recipe.width = width;
    recipe.height = height;
    recipe.gop = 25;
    recipe.bFrames = codec.bFrames;
    recipe.qscale = codec.qscale;
    recipe.yuv420 = true;
    const bool written = test::WriteMedia(
        video.file, recipe, [=](int i) { return test::ScenePicture(width, height, 3 * i, i); });
    if (written) {
      video.frames = test::VideoPackets(video.file);
      video.extradata = StreamExtradata(video.file);
    }
    if (!FillPackets(video, static_cast<std::size_t>(frames))) video.packets.clear();
  }
  return video.packets.empty() ? nullptr : &video;
}

inline double KilobytesPerFrame(const Video& video) {
  return static_cast<double>(std::filesystem::file_size(video.file)) /
         static_cast<double>(video.frames.size()) / 1000.0;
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
    CodecContextHandle context(avcodec_alloc_context3(decoder));
    context->width = kVideoWidth;
    context->height = kVideoHeight;
    if (!video.extradata.empty()) {
      context->extradata = static_cast<std::uint8_t*>(
          av_mallocz(video.extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
      if (context->extradata == nullptr) return 0;
      std::memcpy(context->extradata, video.extradata.data(), video.extradata.size());
      context->extradata_size = static_cast<int>(video.extradata.size());
    }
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
  FrameHandle frame_{av_frame_alloc()};
  ScalerHandle scaler_;
  int position_ = 0;
  int kept_ = 0;
};

// The decoding libraries alone decoding every frame of a video from memory:
// libjpeg-turbo for Motion JPEG, libavcodec and libswscale for the others;
// into one buffer, or, keeping, into a buffer each.
class VideoReference {
 public:
  explicit VideoReference(AVCodecID id)
      : mjpeg_(id == AV_CODEC_ID_MJPEG), codecOne_(id, false), codecHeld_(id, true) {}

  void Decode(const Video& video, bool keep) {
    if (!mjpeg_) {
      benchmark::DoNotOptimize(
          (keep ? codecHeld_ : codecOne_).Decode(video, 0, static_cast<int>(video.frames.size())));
      return;
    }
    Pictures& out = keep ? held_ : one_;
    for (const test::CodedFrame& frame : video.frames) jpeg_.Decode(frame.bytes, out.Next());
  }
  // The last picture decoded into the one buffer.
  const RgbBuffer& Last() const { return mjpeg_ ? one_.Last() : codecOne_.Last(); }
  void Release() {
    held_.Release();
    codecHeld_.Release();
  }

 private:
  bool mjpeg_;
  JpegReference jpeg_;
  Pictures one_{false};
  Pictures held_{true};
  CodecReference codecOne_;
  CodecReference codecHeld_;
};

// True when the picture holds exactly the reference's RGB bytes.
inline bool SamePicture(const Raster& picture, const RgbBuffer& reference) {
  return picture.DataSize() == reference.size &&
         std::memcmp(picture.Data(), reference.bytes.get(), reference.size) == 0;
}

}  // namespace dw::bench
