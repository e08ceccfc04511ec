#include "input/decode/EngineLoader.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "core/engine/Orient.h"
#include "input/decode/EngineInput.h"
#include "input/decode/EngineOrientation.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/RgbConverter.h"

namespace dw {
namespace {

// Decoders hand frames out at most this many packets after the one that
// holds them (H.264 reorders at most 16), so the timestamps of the first
// frames are known once this many more packets were read.
constexpr int kReorderMargin = 64;
// How many frames before the wanted one a second seek aims at, for demuxers
// that seek by decoding time and land after the key frame the first needs.
constexpr int kSeekRetryFrames = 16;

// Which frames of the decoder's output a block keeps.
struct Block {
  // Timed: from the frame whose timestamp is `firstTimestamp` on. Untimed:
  // from the output frame `skip` (0-based) on.
  bool timed = false;
  std::int64_t firstTimestamp = 0;
  std::int64_t retryTimestamp = 0;
  int skip = 0;
  int pages = 0;
};

enum class Outcome { kDone, kMissedStart };

// Finds the timestamp of frame `first0` (0-based, in presentation order) from
// the packets alone. A stream whose packets lack distinct timestamps stays
// untimed and is counted from its start.
int LocateBlock(EngineInput& input, int first0, Block& block) {
  PacketHandle packet(av_packet_alloc());
  if (!packet) return kEngineDamaged;
  const std::size_t wanted = static_cast<std::size_t>(first0) + 1 + kReorderMargin;
  std::vector<std::int64_t> timestamps;
  while (timestamps.size() < wanted && input.ReadVideoPacket(packet.get()) == 0) {
    const std::int64_t pts = packet->pts;
    av_packet_unref(packet.get());
    if (pts == AV_NOPTS_VALUE) return kEngineOk;
    timestamps.push_back(pts);
  }
  if (timestamps.size() <= static_cast<std::size_t>(first0)) return kEngineNoFrame;
  std::sort(timestamps.begin(), timestamps.end());
  if (std::adjacent_find(timestamps.begin(), timestamps.end()) != timestamps.end()) {
    return kEngineOk;
  }
  block.timed = true;
  block.firstTimestamp = timestamps[static_cast<std::size_t>(first0)];
  block.retryTimestamp =
      timestamps[static_cast<std::size_t>(std::max(first0 - kSeekRetryFrames, 0))];
  return kEngineOk;
}

int OpenDecoder(const EngineInput& input, CodecContextHandle& codec) {
  codec.reset(avcodec_alloc_context3(input.Decoder()));
  if (!codec || avcodec_parameters_to_context(codec.get(), input.Video()->codecpar) < 0) {
    return kEngineDamaged;
  }
  codec->max_pixels = Raster::kMaxPixels;
  codec->pkt_timebase = input.Video()->time_base;
  return avcodec_open2(codec.get(), input.Decoder(), nullptr) < 0 ? kEngineDamaged : kEngineOk;
}

// Decodes from where the input stands and appends the block's frames to
// the target. A timed block whose first frame never comes out (the seek
// landed past it, or the stream lost it) reports kMissedStart.
int DecodeFrames(EngineInput& input, const Block& block, TLead& target, Outcome& outcome) {
  outcome = Outcome::kDone;
  CodecContextHandle codec;
  if (const int status = OpenDecoder(input, codec); status != kEngineOk) return status;
  PacketHandle packet(av_packet_alloc());
  FrameHandle frame(av_frame_alloc());
  if (!packet || !frame) return kEngineDamaged;
  RgbConverter converter;
  int decoded = 0;
  bool draining = false;
  while (target.BitmapListCount() < block.pages) {
    if (!draining) {
      if (input.ReadVideoPacket(packet.get()) == 0) {
        // A packet the decoder refuses is passed over, as players do.
        avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
      } else {
        draining = true;
        avcodec_send_packet(codec.get(), nullptr);
      }
    }
    while (target.BitmapListCount() < block.pages &&
           avcodec_receive_frame(codec.get(), frame.get()) == 0) {
      const std::int64_t pts = frame->pts;
      const int index = decoded++;
      bool keep = target.HasBitmap();
      if (!keep && block.timed) {
        if (pts == AV_NOPTS_VALUE || pts > block.firstTimestamp) {
          outcome = Outcome::kMissedStart;
          return kEngineOk;
        }
        keep = pts == block.firstTimestamp;
      } else if (!keep) {
        keep = index >= block.skip;
      }
      if (keep) {
        Raster picture;
        const int status = converter.Convert(*frame, picture);
        if (status != kEngineOk) return status;
        target.InsertBitmapListItem(
            -1, Orient(std::move(picture), EngineFrameOrientation(*frame, input)));
      }
      av_frame_unref(frame.get());
    }
    if (draining) break;
  }
  if (target.HasBitmap()) return kEngineOk;
  return decoded > 0 ? kEngineNoFrame : kEngineDamaged;
}

int LoadBlock(TLead& target, RandomAccess& source, int first0, int pages) {
  Block block;
  block.skip = first0;
  block.pages = pages;
  if (first0 > 0) {
    EngineInput scan;
    if (const int status = scan.Open(source); status != kEngineOk) return status;
    if (const int status = LocateBlock(scan, first0, block); status != kEngineOk) return status;
  }
  Outcome outcome = Outcome::kDone;
  if (block.timed) {
    // A failed seek leaves the demuxer at its start, where timed reading
    // still finds the frame.
    for (const std::int64_t seekTo : {block.firstTimestamp, block.retryTimestamp}) {
      target.ClearBitmapList();
      EngineInput input;
      if (const int status = input.Open(source); status != kEngineOk) return status;
      input.SeekBackward(seekTo);
      const int status = DecodeFrames(input, block, target, outcome);
      if (status != kEngineOk || outcome == Outcome::kDone) return status;
    }
    // The timestamps did not lead to the frame: count frames from the start.
    target.ClearBitmapList();
    block.timed = false;
  }
  EngineInput input;
  if (const int status = input.Open(source); status != kEngineOk) return status;
  return DecodeFrames(input, block, target, outcome);
}

}  // namespace

int EngineLoad(TLead& target, const std::filesystem::path& file, int firstPage, int pages) {
  target.ClearBitmapList();
  FileRandomAccess source;
  if (!source.Open(file)) return kEngineUnreadable;
  return EngineLoad(target, source, firstPage, pages);
}

int EngineLoad(TLead& target, RandomAccess& source, int firstPage, int pages) {
  target.ClearBitmapList();
  if (pages <= 0) return kEngineNoFrame;
  const int status = LoadBlock(target, source, std::max(firstPage, 1) - 1, pages);
  if (status != kEngineOk) target.ClearBitmapList();
  return status;
}

int EngineFrameCount(const std::filesystem::path& file) {
  FileRandomAccess source;
  return source.Open(file) ? EngineFrameCount(source) : 0;
}

int EngineFrameCount(RandomAccess& source) {
  EngineInput input;
  if (input.Open(source) != kEngineOk) return 0;
  const std::int64_t known = input.Video()->nb_frames;
  if (known > 0)
    return static_cast<int>(std::min<std::int64_t>(known, std::numeric_limits<int>::max()));
  PacketHandle packet(av_packet_alloc());
  if (!packet) return 0;
  int count = 0;
  while (count < std::numeric_limits<int>::max() && input.ReadVideoPacket(packet.get()) == 0) {
    av_packet_unref(packet.get());
    ++count;
  }
  return count;
}

int EngineFrameDelay(const std::filesystem::path& file) {
  FileRandomAccess source;
  EngineInput input;
  if (!source.Open(file) || input.Open(source) != kEngineOk) return 0;
  const AVRational rate = input.Video()->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) return 0;
  const std::int64_t delay = std::int64_t{rate.den} * 1000 / rate.num;
  return static_cast<int>(std::min<std::int64_t>(delay, std::numeric_limits<int>::max()));
}

}  // namespace dw
