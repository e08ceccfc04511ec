#pragma once

#include <chrono>
#include <cstdint>

#include "input/decode/FfmpegHandles.h"
#include "input/decode/RandomAccess.h"

namespace dw {

// Packets read from one input, of any stream, before it counts as damaged;
// far more than any real video holds, so a pathological file cannot hang.
inline constexpr std::int64_t kMaxEnginePackets = 4'000'000;

// One FFmpeg demuxer over a RandomAccess, with its best video stream chosen.
// Only the bytes of the source are read: the demuxer may not open other
// files or addresses named inside it.
class FfmpegInput {
 public:
  FfmpegInput() = default;
  FfmpegInput(const FfmpegInput&) = delete;
  FfmpegInput& operator=(const FfmpegInput&) = delete;

  // Opens the source, which must outlive this object. An FfmpegStatus: the
  // video stream must have a decoder and a size the program takes. Once
  // `deadline` passes, every read fails and FFmpeg's own waits are
  // interrupted; the open then gives kFfmpegTimedOut.
  int Open(RandomAccess& source, std::chrono::steady_clock::time_point deadline);

  AVStream* Video() const { return format_->streams[videoIndex_]; }
  const AVInputFormat& Demuxer() const { return *format_->iformat; }
  const AVCodec* Decoder() const { return decoder_; }
  RandomAccess& Source() const { return *source_; }

  // The next packet of the video stream: 0, or negative at the end, on an
  // error, after kMaxEnginePackets reads or past the deadline.
  int ReadVideoPacket(AVPacket* packet);
  // True once a read or a wait found the deadline passed.
  bool TimedOut() const { return timedOut_; }
  // A later deadline for the reads from now on, as an input kept open for
  // the next block needs.
  void SetDeadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }

  // Moves to the key frame at or before `timestamp` of the video stream.
  bool SeekBackward(std::int64_t timestamp);

 private:
  static int Read(void* opaque, std::uint8_t* data, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);
  static int Interrupted(void* opaque);
  bool DeadlinePassed();

  RandomAccess* source_ = nullptr;
  std::uint64_t position_ = 0;
  std::int64_t packetsRead_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  bool timedOut_ = false;
  int videoIndex_ = -1;
  const AVCodec* decoder_ = nullptr;
  IoContextHandle io_;  // outlives format_, which reads through it
  FormatHandle format_;
};

}  // namespace dw
