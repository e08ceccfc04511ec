#include "input/decode/DecodedStart.h"

#include <vector>

#include "core/engine/Raster.h"

namespace dw {
namespace {

bool IntraOnly(const AVStream& stream) {
  const AVCodecDescriptor* codec = avcodec_descriptor_get(stream.codecpar->codec_id);
  return codec != nullptr && (codec->props & AV_CODEC_PROP_INTRA_ONLY) != 0;
}

int OpenDecoder(const FfmpegInput& input, CodecContextHandle& codec) {
  codec.reset(avcodec_alloc_context3(input.Decoder()));
  if (!codec || avcodec_parameters_to_context(codec.get(), input.Video()->codecpar) < 0) {
    return kFfmpegDamaged;
  }
  codec->max_pixels = Raster::kMaxPixels;
  codec->pkt_timebase = input.Video()->time_base;
  // One thread hands the first frame out after the fewest packets.
  codec->thread_count = 1;
  return avcodec_open2(codec.get(), input.Decoder(), nullptr) < 0 ? kFfmpegDamaged : kFfmpegOk;
}

}  // namespace

DecodedStart FindDecodedStart(FfmpegInput& input) {
  DecodedStart start;
  // Every frame of such a stream decodes by itself, and a JPEG of many scans
  // would take long to decode here.
  if (IntraOnly(*input.Video())) return start;
  CodecContextHandle codec;
  if (const int status = OpenDecoder(input, codec); status != kFfmpegOk) return {status};
  PacketHandle packet(av_packet_alloc());
  FrameHandle frame(av_frame_alloc());
  if (!packet || !frame) return {kFfmpegDamaged};
  // The timestamps of the shown packets read; an edit list's hidden ones are
  // no frames of the clip in the first place.
  std::vector<std::int64_t> timestamps;
  // Packets read since the first frame came out, or -1 before.
  int after = -1;
  while (after < kReorderMargin) {
    const bool read = input.ReadVideoPacket(packet.get()) == 0;
    if (read) {
      if ((packet->flags & AV_PKT_FLAG_DISCARD) == 0) timestamps.push_back(packet->pts);
      if (after >= 0) {
        ++after;
      } else {
        // A packet the decoder refuses is passed over, as players do.
        avcodec_send_packet(codec.get(), packet.get());
      }
      av_packet_unref(packet.get());
    } else if (input.TimedOut()) {
      return {kFfmpegTimedOut};
    } else if (after >= 0) {
      break;
    } else {
      avcodec_send_packet(codec.get(), nullptr);
    }
    if (after < 0) {
      if (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
        start.firstTimestamp = frame->pts;
        after = 0;
        av_frame_unref(frame.get());
      } else if (!read) {
        // Drained without a frame: nothing decodes, and where the frames
        // begin is not known.
        break;
      }
    }
  }
  start.read = static_cast<int>(timestamps.size());
  for (const std::int64_t pts : timestamps) {
    if (start.Lost(pts)) ++start.lost;
  }
  return start;
}

}  // namespace dw
