#include "input/decode/FfmpegInput.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/engine/Raster.h"
#include "input/decode/FfmpegSetup.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/InputKind.h"

namespace dw {
namespace {

constexpr int kIoBufferSize = 64 * 1024;
// Bounds on what the demuxer reads and decodes to learn the streams.
constexpr std::int64_t kProbeBytes = 5'000'000;
constexpr std::int64_t kAnalyzeMicroseconds = 5'000'000;

int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

}  // namespace

int FfmpegInput::Open(RandomAccess& source, std::chrono::steady_clock::time_point deadline) {
  SetUpFfmpeg();
  source_ = &source;
  deadline_ = deadline;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (buffer == nullptr) return kFfmpegUnreadable;
  io_.reset(avio_alloc_context(buffer, kIoBufferSize, 0, this, &Read, nullptr, &Seek));
  if (!io_) {
    av_free(buffer);
    return kFfmpegUnreadable;
  }
  AVFormatContext* format = avformat_alloc_context();
  if (format == nullptr) return kFfmpegUnreadable;
  format->pb = io_.get();
  format->interrupt_callback = {&Interrupted, this};
  format->io_open = &RefuseNestedOpen;
  format->probesize = kProbeBytes;
  format->max_analyze_duration = kAnalyzeMicroseconds;
  // Formats without a signature (TGA, or SVG on one line) are known by the
  // file's extension, as FFmpeg's command line knows them from the name it
  // is given. Only the extension goes in: the name is no path to open. The
  // program's own kinds reach here only when their reader found no such
  // picture in the file, so their extension tells nothing.
  const std::string extension = source.Extension();
  std::string name = extension.empty() ? std::string() : "input" + extension;
  if (InputKindOf(name) != InputKind::kFfmpeg) name.clear();
  // avformat_open_input frees the context when it fails.
  if (avformat_open_input(&format, name.empty() ? nullptr : name.c_str(), nullptr, nullptr) < 0) {
    return timedOut_ ? kFfmpegTimedOut : kFfmpegNotMedia;
  }
  format_.reset(format);

  // The decoders opened to learn the streams obey the same pixel limit.
  const std::string maxPixels = std::to_string(Raster::kMaxPixels);
  std::vector<AVDictionary*> options(format->nb_streams, nullptr);
  for (AVDictionary*& o : options) av_dict_set(&o, "max_pixels", maxPixels.c_str(), 0);
  const int found = avformat_find_stream_info(format, options.data());
  for (AVDictionary*& o : options) av_dict_free(&o);
  if (timedOut_) return kFfmpegTimedOut;
  if (found < 0) return kFfmpegDamaged;

  videoIndex_ = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder_, 0);
  if (videoIndex_ == AVERROR_DECODER_NOT_FOUND) return kFfmpegNoDecoder;
  if (videoIndex_ < 0) return kFfmpegNotMedia;
  const AVCodecParameters* parameters = Video()->codecpar;
  // A size the container does not know is checked on the decoded frames.
  const bool sizeKnown = parameters->width != 0 || parameters->height != 0;
  if (sizeKnown && !Raster::SizeAllowed(parameters->width, parameters->height)) {
    return kFfmpegTooLarge;
  }
  return kFfmpegOk;
}

int FfmpegInput::ReadVideoPacket(AVPacket* packet) {
  for (;;) {
    if (packetsRead_ >= kMaxEnginePackets) return AVERROR_INVALIDDATA;
    if (DeadlinePassed()) return AVERROR_EXIT;
    ++packetsRead_;
    const int result = av_read_frame(format_.get(), packet);
    if (result < 0) return result;
    if (packet->stream_index == videoIndex_) return 0;
    av_packet_unref(packet);
  }
}

bool FfmpegInput::SeekBackward(std::int64_t timestamp) {
  return av_seek_frame(format_.get(), videoIndex_, timestamp, AVSEEK_FLAG_BACKWARD) >= 0;
}

bool FfmpegInput::DeadlinePassed() {
  if (!timedOut_ && std::chrono::steady_clock::now() >= deadline_) timedOut_ = true;
  return timedOut_;
}

int FfmpegInput::Interrupted(void* opaque) {
  return static_cast<FfmpegInput*>(opaque)->DeadlinePassed() ? 1 : 0;
}

int FfmpegInput::Read(void* opaque, std::uint8_t* data, int size) {
  auto* self = static_cast<FfmpegInput*>(opaque);
  if (self->DeadlinePassed()) return AVERROR_EXIT;
  const std::uint64_t total = self->source_->Size();
  if (size <= 0 || self->position_ >= total) return AVERROR_EOF;
  const std::uint64_t left = total - self->position_;
  const auto count =
      static_cast<std::size_t>(left < static_cast<std::uint64_t>(size) ? left : size);
  if (!self->source_->ReadAt(self->position_, data, count)) return AVERROR(EIO);
  self->position_ += count;
  return static_cast<int>(count);
}

std::int64_t FfmpegInput::Seek(void* opaque, std::int64_t offset, int whence) {
  auto* self = static_cast<FfmpegInput*>(opaque);
  constexpr auto kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::uint64_t total = self->source_->Size();
  const auto size = static_cast<std::int64_t>(total < kMaxOffset ? total : kMaxOffset);
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return size;
    case SEEK_SET:
      break;
    case SEEK_CUR:
      base = static_cast<std::int64_t>(self->position_);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return AVERROR(EINVAL);
  }
  std::int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return AVERROR(EINVAL);
  self->position_ = static_cast<std::uint64_t>(target);
  return target;
}

}  // namespace dw
