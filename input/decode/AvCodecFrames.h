#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "core/engine/Raster.h"
#include "input/decode/AviRecords.h"
#include "input/decode/FfmpegHandles.h"
#include "input/decode/RgbConverter.h"

namespace dw {

// The libavcodec codec that FFmpeg's own AVI tag table gives for a FourCC;
// 0 (AV_CODEC_ID_NONE) when there is none.
int AvCodecForFourCc(std::uint32_t fourCc);

// One video stream's coded chunks, fed in stream order, decoded by one
// libavcodec decoder kept for the whole run (later frames depend on earlier
// ones) and converted to 24-bit RGB. Decoders that reorder frames let a
// picture out only after later chunks went in.
class AvCodecFrames {
 public:
  AvCodecFrames() = default;
  AvCodecFrames(const AvCodecFrames&) = delete;
  AvCodecFrames& operator=(const AvCodecFrames&) = delete;

  // Opens the decoder of `codec` for the stream: the size from the header,
  // the codec's own setup from the format bytes after it.
  int Open(int codec, std::uint32_t fourCc, const BitmapInfoHeader& header,
           std::span<const std::uint8_t> format);
  // True once the decoder is seen to reorder frames: a picture may then
  // depend on chunks before the key frame that comes ahead of it.
  bool Reorders() const;

  // Feeds one chunk and appends the pictures the decoder lets out.
  int Send(std::span<const std::uint8_t> chunk, std::deque<Raster>& pictures);
  // Tells the decoder no more chunks come and appends what it still holds.
  int Drain(std::deque<Raster>& pictures);

 private:
  int Receive(std::deque<Raster>& pictures);

  CodecContextHandle context_;
  PacketHandle packet_;
  FrameHandle frame_;
  RgbConverter converter_;
};

}  // namespace dw
