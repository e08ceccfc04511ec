#include "input/decode/FfmpegLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
}

#include "core/PictureMemory.h"
#include "core/engine/Turn.h"
#include "input/decode/ConversionPool.h"
#include "input/decode/DecodedStart.h"
#include "input/decode/DisplayMatrix.h"
#include "input/decode/FfmpegInput.h"
#include "input/decode/FfmpegOrientation.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/FrameDelays.h"
#include "input/decode/JpegReader.h"
#include "input/decode/JpegScans.h"

namespace dw {
namespace {

// How many frames before the wanted one a second seek aims at, for demuxers
// that seek by decoding time and land after the key frame the first needs.
constexpr int kSeekRetryFrames = 16;
// Frames from one key frame to the next as x264 and x265 place them unless
// told otherwise.
constexpr int kUsualKeyInterval = 250;

// Which frames of the decoder's output a block keeps.
struct Block {
  // Timed: from the frame whose timestamp is `firstTimestamp` on. Untimed:
  // from the output frame `skip` (0-based) on.
  bool timed = false;
  std::int64_t firstTimestamp = 0;
  std::int64_t retryTimestamp = 0;
  int skip = 0;
  int pages = 0;
  // The decoding ends with the block's only frame: the decoder goes before
  // the frame is converted.
  bool last = false;
  // Decoding and conversion threads; kFfmpegAllCores for one a core.
  int threads = kFfmpegAllCores;
};

enum class Outcome { kDone, kMissedStart };

using Clock = std::chrono::steady_clock;

// An edit list (a trimmed MP4 or MOV) leaves frames out of what players
// show: the demuxer still hands them out, for the frames that refer to
// them, but marked.
bool Shown(const AVPacket& packet) { return (packet.flags & AV_PKT_FLAG_DISCARD) == 0; }

// The frames players show by the index, when the demuxer keeps one whose
// entries an edit list marks; -1 for any other stream.
std::int64_t EditedFrameCount(AVStream* stream) {
  const int entries = avformat_index_get_entries_count(stream);
  std::int64_t shown = 0;
  bool edited = false;
  for (int i = 0; i < entries; ++i) {
    if ((avformat_index_get_entry(stream, i)->flags & AVINDEX_DISCARD_FRAME) != 0) {
      edited = true;
    } else {
      ++shown;
    }
  }
  return edited ? shown : -1;
}

// How the stream's frames turn on screen, from its display matrix.
PictureTurn StreamTurn(const AVStream& stream) {
  std::size_t size = 0;
  const std::uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
  std::int32_t matrix[9];
  if (data == nullptr || size < sizeof matrix) return {};
  std::memcpy(matrix, data, sizeof matrix);
  return DisplayMatrixTurn(matrix);
}

// The sample aspect ratio a frame shows at: the container's, else the
// frame's own, as players take it for video. A still picture (FFmpeg's
// image demuxers) shows dot for dot, as viewers show it whatever density
// its file gives.
AVRational ShownAspect(const FfmpegInput& input, const AVFrame& frame) {
  const std::string_view demuxer = input.Demuxer().name;
  if (demuxer.starts_with("image2") || demuxer.ends_with("_pipe")) return {0, 1};
  const AVRational stream = input.Video()->sample_aspect_ratio;
  if (stream.num > 0 && stream.den > 0) return stream;
  return frame.sample_aspect_ratio;
}

// A JPEG of more scans than the program's own reader takes: its decoder
// would spend minutes on some files.
bool TooManyScans(const FfmpegInput& input, const AVPacket& packet) {
  if (input.Video()->codecpar->codec_id != AV_CODEC_ID_MJPEG) return false;
  const std::span<const std::uint8_t> bytes(packet.data, static_cast<std::size_t>(packet.size));
  return JpegScanCount(bytes, kMaxJpegScans) > kMaxJpegScans;
}

// Milliseconds a frame is shown by the stream's rate, rounded: its average
// frame rate; for a stream too short for the demuxer to average (a GIF of
// two frames) `firstMs`, its first frame's length, when known; else its
// base frame rate (Theora keeps no average). 0 when none is known.
int RateDelay(const AVStream& stream, std::int64_t firstMs) {
  const auto delayOf = [](AVRational rate) {
    return rate.num > 0 && rate.den > 0 ? RoundedDelay(rate.den, rate.num) : 0;
  };
  if (const int delay = delayOf(stream.avg_frame_rate); delay > 0) return delay;
  if (firstMs > 0) {
    return static_cast<int>(std::min<std::int64_t>(firstMs, std::numeric_limits<int>::max()));
  }
  return delayOf(stream.r_frame_rate);
}

// When the kept frames start, and how long the last one lasts, in the
// stream's time base; AV_NOPTS_VALUE where not known.
struct Timing {
  std::vector<std::int64_t> starts;
  std::int64_t lastDuration = AV_NOPTS_VALUE;
};

// Milliseconds from `start` to `end` in the stream's time, each rounded to
// the millisecond, so that the rounding of frame after frame does not add
// up; 0 when either is not known or the end is not after the start.
std::int64_t LengthMs(const AVStream& stream, std::int64_t start, std::int64_t end) {
  if (start == AV_NOPTS_VALUE || end == AV_NOPTS_VALUE || end <= start) return 0;
  const AVRational ms{1, 1000};
  std::int64_t length = 0;
  if (__builtin_sub_overflow(av_rescale_q(end, stream.time_base, ms),
                             av_rescale_q(start, stream.time_base, ms), &length)) {
    return 0;
  }
  return std::max<std::int64_t>(length, 0);
}

// Sets the target's delay from the stream's rate and, when the frames keep
// time of their own (an animated GIF's delays, a variable-rate video's
// timestamps, a rate of no whole milliseconds), each frame's delay: until
// the next frame's start. A frame whose time is not known takes the rate's.
void SetDelays(TLead& target, const AVStream& stream, const Timing& timing) {
  std::vector<std::int64_t> lengths;
  for (std::size_t i = 0; i < timing.starts.size(); ++i) {
    const std::int64_t start = timing.starts[i];
    std::int64_t end = AV_NOPTS_VALUE;
    if (i + 1 < timing.starts.size()) {
      end = timing.starts[i + 1];
    } else if (start != AV_NOPTS_VALUE && timing.lastDuration != AV_NOPTS_VALUE &&
               __builtin_add_overflow(start, timing.lastDuration, &end)) {
      end = AV_NOPTS_VALUE;
    }
    lengths.push_back(LengthMs(stream, start, end));
  }
  const auto known = std::find_if(lengths.begin(), lengths.end(), [](auto ms) { return ms > 0; });
  target.BitmapDelay = RateDelay(stream, known == lengths.end() ? 0 : *known);
  std::vector<int> delays;
  bool own = false;
  for (const std::int64_t length : lengths) {
    const int delay =
        length > 0
            ? static_cast<int>(std::min<std::int64_t>(length, std::numeric_limits<int>::max()))
            : target.BitmapDelay;
    own = own || delay != target.BitmapDelay;
    delays.push_back(delay);
  }
  target.BitmapDelays = own ? std::move(delays) : std::vector<int>();
}

// Finds the timestamp of frame `first0` (0-based, in presentation order) from
// the packets alone, leaving out those before the first frame that decodes.
// A stream whose packets lack distinct timestamps stays untimed and is
// counted from its start.
int LocateBlock(FfmpegInput& input, int first0, const DecodedStart& start, Block& block) {
  PacketHandle packet(av_packet_alloc());
  if (!packet) return kFfmpegDamaged;
  const std::size_t wanted = static_cast<std::size_t>(first0) + 1 + kReorderMargin;
  std::vector<std::int64_t> timestamps;
  while (timestamps.size() < wanted && input.ReadVideoPacket(packet.get()) == 0) {
    const std::int64_t pts = packet->pts;
    const bool shown = Shown(*packet);
    av_packet_unref(packet.get());
    if (!shown || start.Lost(pts)) continue;
    if (pts == AV_NOPTS_VALUE) return kFfmpegOk;
    timestamps.push_back(pts);
  }
  if (input.TimedOut()) return kFfmpegTimedOut;
  if (timestamps.size() <= static_cast<std::size_t>(first0)) return kFfmpegNoFrame;
  std::sort(timestamps.begin(), timestamps.end());
  if (std::adjacent_find(timestamps.begin(), timestamps.end()) != timestamps.end()) {
    return kFfmpegOk;
  }
  block.timed = true;
  block.firstTimestamp = timestamps[static_cast<std::size_t>(first0)];
  block.retryTimestamp =
      timestamps[static_cast<std::size_t>(std::max(first0 - kSeekRetryFrames, 0))];
  return kFfmpegOk;
}

// The shown frames the index lists before its entry `end`.
int ShownBefore(AVStream* stream, int end) {
  int shown = 0;
  for (int i = 0; i < end; ++i) {
    if ((avformat_index_get_entry(stream, i)->flags & AVINDEX_DISCARD_FRAME) == 0) ++shown;
  }
  return shown;
}

// True when the demuxer's index holds every packet it hands out, from the
// first: the MP4 and MOV demuxer reads by its index, built from the sample
// tables with the edit list applied; others build theirs while reading, or
// from key frames alone, unless it holds as many entries as the container
// counts frames.
bool IndexListsEveryPacket(const FfmpegInput& input) {
  if (std::strcmp(input.Demuxer().name, "mov,mp4,m4a,3gp,3g2,mj2") == 0) return true;
  const std::int64_t frames = input.Video()->nb_frames;
  return frames > 0 && avformat_index_get_entries_count(input.Video()) == frames;
}

// The last key frame of the index that comes kReorderMargin shown frames or
// more before frame `first0`; decoders hold a frame back for fewer packets,
// so every frame stored before it is shown before the wanted one. -1 when
// there is none after the first entry.
int IndexStart(AVStream* stream, int first0) {
  const int entries = avformat_index_get_entries_count(stream);
  int start = -1;
  int shown = 0;
  for (int i = 0; i < entries && shown <= first0 - kReorderMargin; ++i) {
    const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
    if (i > 0 && (entry->flags & AVINDEX_KEYFRAME) != 0) start = i;
    if ((entry->flags & AVINDEX_DISCARD_FRAME) == 0) ++shown;
  }
  return start;
}

// LocateBlock through the demuxer's index, when it lists every packet of the
// stream in stored order: only the packets from a key
// frame at or before IndexStart's are read. `located` stays false when the
// index cannot serve, as the packets read tell: each must be the next entry,
// shown where the entry is.
int LocateByIndex(FfmpegInput& input, int first0, Block& block, bool& located) {
  located = false;
  AVStream* stream = input.Video();
  if (!IndexListsEveryPacket(input)) return kFfmpegOk;
  const int start = IndexStart(stream, first0);
  // Demuxers may land a key frame earlier than asked.
  if (start < 0 || !input.SeekBackward(avformat_index_get_entry(stream, start)->timestamp)) {
    return kFfmpegOk;
  }
  PacketHandle packet(av_packet_alloc());
  if (!packet) return kFfmpegDamaged;
  const int entries = avformat_index_get_entries_count(stream);
  int next = -1;
  std::size_t wanted = 0;
  std::vector<std::int64_t> timestamps;
  while (next < entries && timestamps.size() < wanted + 1 + kReorderMargin) {
    if (input.ReadVideoPacket(packet.get()) != 0) {
      return input.TimedOut() ? kFfmpegTimedOut : kFfmpegOk;
    }
    if (next < 0) {
      next = av_index_search_timestamp(stream, packet->dts, AVSEEK_FLAG_ANY | AVSEEK_FLAG_BACKWARD);
      if (next < 0 || next > start) {
        av_packet_unref(packet.get());
        return kFfmpegOk;
      }
      wanted = static_cast<std::size_t>(first0 - ShownBefore(stream, next));
    }
    const AVIndexEntry* entry = avformat_index_get_entry(stream, next++);
    const bool shown = (entry->flags & AVINDEX_DISCARD_FRAME) == 0;
    const std::int64_t pts = packet->pts;
    const bool matches = packet->dts == entry->timestamp && Shown(*packet) == shown;
    av_packet_unref(packet.get());
    if (!matches || pts == AV_NOPTS_VALUE) return kFfmpegOk;
    if (shown) timestamps.push_back(pts);
  }
  if (timestamps.size() <= wanted) return kFfmpegOk;
  std::sort(timestamps.begin(), timestamps.end());
  if (std::adjacent_find(timestamps.begin(), timestamps.end()) != timestamps.end()) {
    return kFfmpegOk;
  }
  located = true;
  block.timed = true;
  block.firstTimestamp = timestamps[wanted];
  block.retryTimestamp = timestamps[wanted - kSeekRetryFrames];
  return kFfmpegOk;
}

// Bytes of one decoded frame of the stream, as the decoder holds it.
std::int64_t DecodedFrameBytes(const AVCodecParameters& stream) {
  const int bytes = av_image_get_buffer_size(static_cast<AVPixelFormat>(stream.format),
                                             stream.width, stream.height, 1);
  return bytes > 0 ? bytes : std::int64_t{stream.width} * stream.height * 3;
}

// Decoding threads: one a core, as many as the frames they hold in flight
// fit in the limits' bytes (beside the window: two for 4K in 10 bits, five
// in 8 bits; alone: six for 4K in 10 bits), at most the limits' number, and
// at least one.
int DecoderThreads(int threads, std::int64_t frameBytes, DecoderLimits limits) {
  if (threads != kFfmpegAllCores) return std::max(threads, 1);
  const std::int64_t fit = limits.framesBytes / std::max<std::int64_t>(frameBytes, 1);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return static_cast<int>(
      std::clamp<std::int64_t>(std::min<std::int64_t>(cores, fit), 1, limits.mostThreads));
}

int OpenDecoder(const FfmpegInput& input, int threads, DecoderLimits limits,
                CodecContextHandle& codec) {
  codec.reset(avcodec_alloc_context3(input.Decoder()));
  if (!codec || avcodec_parameters_to_context(codec.get(), input.Video()->codecpar) < 0) {
    return kFfmpegDamaged;
  }
  codec->max_pixels = Raster::kMaxPixels;
  codec->pkt_timebase = input.Video()->time_base;
  // Frames and slices decoded on every core; the frames come out the same
  // and in the same order, only later after their packets.
  codec->thread_count =
      DecoderThreads(threads, DecodedFrameBytes(*input.Video()->codecpar), limits);
  codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  return avcodec_open2(codec.get(), input.Decoder(), nullptr) < 0 ? kFfmpegDamaged : kFfmpegOk;
}

}  // namespace

// A demuxer and its decoder, standing where the last block ended.
struct FfmpegStream::Decoding {
  FfmpegInput input;
  CodecContextHandle codec;
  PacketHandle packet;
  FrameHandle frame;
  PictureTurn turn;
  // Frames the decoder gave so far, and whether it was sent the end.
  int decoded = 0;
  bool draining = false;
  // The most packets from one key frame to the next seen so far, else
  // x264's and x265's default.
  int keyInterval = kUsualKeyInterval;
  bool intervalKnown = false;
  // Packets read since the last key frame; -1 before the first.
  int sinceKey = -1;
  // The workers that turn its frames into pictures, kept from block to
  // block: fresh ones would set up their scalers and buffers again for each
  // block of a few large frames, which took longer than converting them.
  std::optional<OrderedConversions> conversions;
};

namespace {

using Decoding = FfmpegStream::Decoding;

// Opens the decoder of the decoding's input, just opened.
int BeginDecoding(Decoding& d, int threads, DecoderLimits limits) {
  if (const int status = OpenDecoder(d.input, threads, limits, d.codec); status != kFfmpegOk) {
    return status;
  }
  d.packet.reset(av_packet_alloc());
  d.frame.reset(av_frame_alloc());
  if (!d.packet || !d.frame) return kFfmpegDamaged;
  d.turn = StreamTurn(*d.input.Video());
  return kFfmpegOk;
}

// Learns the key-frame interval from the packets read.
void CountKeyFrames(Decoding& d, const AVPacket& packet) {
  if ((packet.flags & AV_PKT_FLAG_KEY) != 0) {
    if (d.sinceKey > 0) {
      d.keyInterval = d.intervalKnown ? std::max(d.keyInterval, d.sinceKey) : d.sinceKey;
      d.intervalKnown = true;
    }
    d.sinceKey = 0;
  }
  if (d.sinceKey >= 0) ++d.sinceKey;
}

// Decodes on from where the decoding stands and appends the block's frames
// to the target, turned as the stream shows them. A timed block whose first
// frame never comes out (the seek landed past it, or the stream lost it)
// reports kMissedStart. Frames the decoder holds beyond the block stay in it
// for the next block.
// Gives the decoder its next packet, or the end once there is none.
int FeedDecoder(Decoding& d) {
  AVPacket* packet = d.packet.get();
  if (d.input.ReadVideoPacket(packet) == 0) {
    if (TooManyScans(d.input, *packet)) return kFfmpegTooLarge;
    CountKeyFrames(d, *packet);
    // A packet the decoder refuses is passed over, as players do.
    avcodec_send_packet(d.codec.get(), packet);
    av_packet_unref(packet);
  } else if (d.input.TimedOut()) {
    return kFfmpegTimedOut;
  } else {
    d.draining = true;
    avcodec_send_packet(d.codec.get(), nullptr);
  }
  return kFfmpegOk;
}

enum class Keep { kKeep, kSkip, kMissedStart };

// Whether the decoder's frame `index` (from the decoding's start) with
// timestamp `pts` belongs to the block, `kept` frames of it being kept
// already: a timed block begins at its timestamp exactly, and a frame past
// it means the seek landed too late; any other begins `skip` frames in.
Keep KeepOrSkip(const Block& block, int kept, int index, std::int64_t pts) {
  if (kept > 0) return Keep::kKeep;
  if (block.timed) {
    if (pts == AV_NOPTS_VALUE || pts > block.firstTimestamp) return Keep::kMissedStart;
    return pts == block.firstTimestamp ? Keep::kKeep : Keep::kSkip;
  }
  return index >= block.skip ? Keep::kKeep : Keep::kSkip;
}

// Hands a kept frame to the conversions, started with the first, which turn
// frames into pictures beside the decoding; those done land in `converted`.
int ConvertKept(Decoding& d, const Block& block, AVFrame& frame, std::vector<Raster>& converted) {
  if (!d.conversions) {
    // Given threads: the decoder's, with this one converting.
    const int workers = block.threads == kFfmpegAllCores
                            ? ConversionPool::WorkersFor(std::int64_t{frame.width} * frame.height)
                            : block.threads - 1;
    d.conversions.emplace(workers);
  }
  frame.sample_aspect_ratio = ShownAspect(d.input, frame);
  const ShownAs shown{FfmpegFrameOrientation(frame, d.input), d.turn};
  return d.conversions->Push(frame, shown, converted);
}

int DecodeFrames(Decoding& d, const Block& block, TLead& target, Outcome& outcome, Timing& timing,
                 const std::stop_token& stop) {
  outcome = Outcome::kDone;
  timing = {};
  AVFrame* frame = d.frame.get();
  // Kept frames land in the target in their order.
  std::vector<Raster> converted;
  const auto takeConverted = [&] {
    for (Raster& picture : converted) target.InsertBitmapListItem(-1, std::move(picture));
    converted.clear();
  };
  int kept = 0;
  while (kept < block.pages) {
    if (stop.stop_requested()) return kFfmpegStopped;
    if (!d.draining) {
      if (const int status = FeedDecoder(d); status != kFfmpegOk) return status;
    }
    while (d.codec && kept < block.pages && avcodec_receive_frame(d.codec.get(), frame) == 0) {
      const std::int64_t pts = frame->pts;
      const Keep keep = KeepOrSkip(block, kept, d.decoded++, pts);
      if (keep == Keep::kMissedStart) {
        outcome = Outcome::kMissedStart;
        return kFfmpegOk;
      }
      if (keep == Keep::kKeep) {
        ++kept;
        if (block.last) d.codec.reset();
        if (const int status = ConvertKept(d, block, *frame, converted); status != kFfmpegOk) {
          return status;
        }
        takeConverted();
        timing.starts.push_back(pts);
        timing.lastDuration = frame->pkt_duration > 0 ? frame->pkt_duration : AV_NOPTS_VALUE;
      }
      av_frame_unref(frame);
    }
    if (d.draining) break;
  }
  if (d.conversions) {
    if (const int status = d.conversions->Finish(converted); status != kFfmpegOk) return status;
    takeConverted();
  }
  if (target.HasBitmap()) return kFfmpegOk;
  // A seek by decoding time can land just past the last key frame before
  // the block (a transport stream's), from where nothing decodes.
  if (block.timed) {
    outcome = Outcome::kMissedStart;
    return kFfmpegOk;
  }
  return d.decoded > 0 ? kFfmpegNoFrame : kFfmpegDamaged;
}

int DecodeBlockFrom(Decoding& d, const Block& block, TLead& target, Outcome& outcome,
                    const std::stop_token& stop) {
  Timing timing;
  const int status = DecodeFrames(d, block, target, outcome, timing, stop);
  if (status == kFfmpegOk && outcome == Outcome::kDone) SetDelays(target, *d.input.Video(), timing);
  return status;
}

// True when seeking to frame `first0` decodes fewer frames than decoding on
// to it from frame `next`: where the index lists every packet, when the key
// frame a seek starts from (IndexStart's) lies more than a seek's own cost
// after `next`; elsewhere, when the frame lies more than the key-frame
// interval ahead. `seekCostFrames`: what a seek costs beside its decoding,
// as long as decoding this many frames.
bool SeekSaves(const Decoding& d, int next, int first0, int seekCostFrames) {
  if (first0 < next) return true;
  if (!IndexListsEveryPacket(d.input)) return first0 - next > d.keyInterval;
  AVStream* stream = d.input.Video();
  const int start = IndexStart(stream, first0);
  return start >= 0 && ShownBefore(stream, start) - next > seekCostFrames;
}

// Moves the decoding to frame `first0` as Start finds it, without opening
// the file again: the index gives the frame's timestamp, the demuxer seeks
// to the key frame Start would, and the decoder, flushed, decodes on to it.
// `done` stays false, the target empty, where the index cannot place the
// frame or the seek misses it.
int SeekWithin(Decoding& d, Block block, TLead& target, int first0, bool& done,
               const std::stop_token& stop) {
  done = false;
  bool located = false;
  if (const int status = LocateByIndex(d.input, first0, block, located);
      status != kFfmpegOk || !located) {
    return status;
  }
  for (const std::int64_t seekTo : {block.firstTimestamp, block.retryTimestamp}) {
    target.ClearBitmapList();
    if (!d.input.SeekBackward(seekTo)) return kFfmpegOk;
    avcodec_flush_buffers(d.codec.get());
    d.draining = false;
    d.sinceKey = -1;
    Outcome outcome = Outcome::kDone;
    if (const int status = DecodeBlockFrom(d, block, target, outcome, stop);
        status != kFfmpegOk || outcome == Outcome::kDone) {
      done = status == kFfmpegOk;
      return status;
    }
  }
  target.ClearBitmapList();
  return kFfmpegOk;
}

}  // namespace

FfmpegStream::FfmpegStream(std::filesystem::path file, int threads, DecoderLimits decoderLimits)
    : file_(std::move(file)), threads_(threads), decoderLimits_(decoderLimits) {}

FfmpegStream::FfmpegStream(RandomAccess& source, int threads)
    : source_(&source), threads_(threads), decoderLimits_(kDecoderBesideWindow) {}

FfmpegStream::~FfmpegStream() { Close(); }

void FfmpegStream::Close() {
  if (!decoding_ && !opened_) return;
  decoding_.reset();
  opened_.reset();
  // The decoder's frames and buffer pools are no longer needed.
  GiveBackPictureMemory();
}

int FfmpegStream::Read(TLead& target, int firstPage, int pages, std::stop_token stop,
                       std::chrono::milliseconds allowed) {
  const int first0 = std::max(firstPage, 1) - 1;
  return ReadFrom(target, first0, pages, first0 == next_, std::move(stop), allowed);
}

int FfmpegStream::ReadFrame(TLead& target, int page, std::stop_token stop,
                            std::chrono::milliseconds allowed) {
  const int first0 = std::max(page, 1) - 1;
  // A seek within the decoding reads the index; one afresh opens the file
  // twice and decodes its first frame.
  const bool seek = !decoding_ || SeekSaves(*decoding_, next_, first0, seeksWithin_ ? 2 : 8);
  return ReadFrom(target, first0, 1, !seek, std::move(stop), allowed);
}

int FfmpegStream::ReadOnce(TLead& target, int firstPage, int pages,
                           std::chrono::milliseconds allowed) {
  once_ = true;
  return Read(target, firstPage, pages, {}, allowed);
}

int FfmpegStream::ReadFrom(TLead& target, int first0, int pages, bool decodeOn,
                           std::stop_token stop, std::chrono::milliseconds allowed) {
  target.ClearBitmapList();
  if (pages <= 0) return kFfmpegNoFrame;
  const Clock::time_point deadline = Clock::now() + allowed;
  int status = kFfmpegOk;
  if (decoding_ && decodeOn && first0 >= next_) {
    decoding_->input.SetDeadline(deadline);
    Block block;
    // The decoder's next frame is frame next_.
    block.skip = decoding_->decoded + (first0 - next_);
    block.pages = pages;
    block.threads = ConversionThreads(pages);
    Outcome outcome = Outcome::kDone;
    status = DecodeBlockFrom(*decoding_, block, target, outcome, stop);
  } else {
    bool done = false;
    if (decoding_ && seeksWithin_) {
      decoding_->input.SetDeadline(deadline);
      Block block;
      block.pages = pages;
      block.threads = ConversionThreads(pages);
      status = SeekWithin(*decoding_, block, target, first0, done, stop);
    }
    if (status == kFfmpegOk && !done) {
      Close();
      status = Start(target, first0, pages, deadline, stop);
    }
  }
  if (status != kFfmpegOk) {
    target.ClearBitmapList();
    Close();
    return status;
  }
  next_ = first0 + target.BitmapListCount();
  return kFfmpegOk;
}

int FfmpegStream::Start(TLead& target, int first0, int pages, Clock::time_point deadline,
                        std::stop_token stop) {
  RandomAccess* source = source_;
  if (source == nullptr) {
    opened_ = std::make_unique<FileRandomAccess>();
    if (!opened_->Open(file_)) return kFfmpegUnreadable;
    source = opened_.get();
  }
  Block block;
  block.skip = first0;
  block.pages = pages;
  block.threads = ConversionThreads(pages);
  block.last = once_ && pages == 1;
  if (first0 > 0) {
    FfmpegInput indexed;
    if (const int status = indexed.Open(*source, deadline); status != kFfmpegOk) return status;
    const DecodedStart start = FindDecodedStart(indexed);
    if (start.status != kFfmpegOk) return start.status;
    seeksWithin_ = start.lost == 0 && IndexListsEveryPacket(indexed);
    bool located = false;
    // The index counts the packets that give no frame among the frames. It
    // seeks, so the packets read to find the start are no matter.
    if (start.lost == 0) {
      if (const int status = LocateByIndex(indexed, first0, block, located); status != kFfmpegOk) {
        return status;
      }
    }
    if (!located) {
      FfmpegInput scan;
      if (const int status = scan.Open(*source, deadline); status != kFfmpegOk) return status;
      if (const int status = LocateBlock(scan, first0, start, block); status != kFfmpegOk) {
        return status;
      }
    }
  }
  // The decoding that gave the block is kept for the next one.
  const auto decode = [&](std::optional<std::int64_t> seekTo, Outcome& outcome) {
    target.ClearBitmapList();
    auto d = std::make_unique<Decoding>();
    if (const int status = d->input.Open(*source, deadline); status != kFfmpegOk) return status;
    if (seekTo) d->input.SeekBackward(*seekTo);
    if (const int status = BeginDecoding(*d, threads_, decoderLimits_); status != kFfmpegOk)
      return status;
    const int status = DecodeBlockFrom(*d, block, target, outcome, stop);
    if (status == kFfmpegOk && outcome == Outcome::kDone && !once_) decoding_ = std::move(d);
    return status;
  };
  Outcome outcome = Outcome::kDone;
  if (block.timed) {
    // A failed seek leaves the demuxer at its start, where timed reading
    // still finds the frame.
    for (const std::int64_t seekTo : {block.firstTimestamp, block.retryTimestamp}) {
      const int status = decode(seekTo, outcome);
      if (status != kFfmpegOk || outcome == Outcome::kDone) return status;
    }
    // The timestamps did not lead to the frame: count frames from the start.
    block.timed = false;
  }
  return decode(std::nullopt, outcome);
}

int FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage, int pages,
               std::chrono::milliseconds allowed, int threads) {
  target.ClearBitmapList();
  FileRandomAccess source;
  if (!source.Open(file)) return kFfmpegUnreadable;
  return FfmpegLoad(target, source, firstPage, pages, allowed, threads);
}

int FfmpegLoad(TLead& target, RandomAccess& source, int firstPage, int pages,
               std::chrono::milliseconds allowed, int threads) {
  FfmpegStream stream(source, threads);
  return stream.ReadOnce(target, firstPage, pages, allowed);
}

int FfmpegFrameCount(const std::filesystem::path& file) {
  FileRandomAccess source;
  return source.Open(file) ? FfmpegFrameCount(source) : 0;
}

int FfmpegFrameCount(RandomAccess& source) {
  FfmpegInput input;
  if (input.Open(source, Clock::now() + kFfmpegTimeLimit) != kFfmpegOk) return 0;
  std::int64_t known = EditedFrameCount(input.Video());
  // Only a container whose index lists every packet is taken at its word;
  // another's count (a GIF's, from a scan of its frame headers) may take in
  // a frame the file was cut inside.
  if (known < 0 && IndexListsEveryPacket(input)) known = input.Video()->nb_frames;
  // Packets before the first frame that decodes are no frames players show.
  const DecodedStart start = FindDecodedStart(input);
  if (start.status != kFfmpegOk) return 0;
  if (known > 0) {
    known = std::max<std::int64_t>(known - start.lost, 0);
    return static_cast<int>(std::min<std::int64_t>(known, std::numeric_limits<int>::max()));
  }
  PacketHandle packet(av_packet_alloc());
  if (!packet) return 0;
  int count = start.read - start.lost;
  while (count < std::numeric_limits<int>::max() && input.ReadVideoPacket(packet.get()) == 0) {
    if (Shown(*packet) && !start.Lost(packet->pts)) ++count;
    av_packet_unref(packet.get());
  }
  // A count cut short by the deadline would leave frames out.
  return input.TimedOut() ? 0 : count;
}

int FfmpegFrameDelay(const std::filesystem::path& file) {
  FileRandomAccess source;
  FfmpegInput input;
  if (!source.Open(file) || input.Open(source, Clock::now() + kFfmpegTimeLimit) != kFfmpegOk) {
    return 0;
  }
  std::int64_t firstMs = 0;
  if (PacketHandle packet(av_packet_alloc()); packet && input.ReadVideoPacket(packet.get()) == 0) {
    firstMs = LengthMs(*input.Video(), 0, packet->duration);
  }
  return RateDelay(*input.Video(), firstMs);
}

}  // namespace dw
