#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "core/engine/Raster.h"
#include "input/decode/AviRecords.h"
#include "input/decode/ConversionPool.h"
#include "input/decode/FfmpegHandles.h"

namespace dw {

// The libavcodec codec that FFmpeg's own AVI tag table gives for a FourCC;
// 0 (AV_CODEC_ID_NONE) when there is none.
int AvCodecForFourCc(std::uint32_t fourCc);

// Entries of a palette libavcodec takes (AVPALETTE_COUNT).
inline constexpr std::size_t kAvCodecPaletteSize = 256;

// The codec's own setup a stream format holds: every byte after the 40-byte
// bitmap header, as FFmpeg's AVI demuxer takes it, whatever biSize says.
std::span<const std::uint8_t> CodecSetup(const BitmapInfoHeader& header,
                                         std::span<const std::uint8_t> format);
// The palette at the end of that setup for a stream of at most 8 bits a
// pixel, as FFmpeg's AVI demuxer hands it to the decoder; none otherwise.
std::optional<std::array<std::uint32_t, kAvCodecPaletteSize>> StreamPalette(
    const BitmapInfoHeader& header, std::span<const std::uint8_t> setup);

// One video stream's coded chunks, fed in stream order, decoded by one
// libavcodec decoder kept for the whole run (later frames depend on earlier
// ones) and converted to 24-bit RGB. Decoders that reorder frames let a
// picture out only after later chunks went in; pictures are converted on
// worker threads, so they too come out after later chunks.
class AvCodecFrames {
 public:
  AvCodecFrames() = default;
  AvCodecFrames(const AvCodecFrames&) = delete;
  AvCodecFrames& operator=(const AvCodecFrames&) = delete;

  // Opens the decoder of `codec` for the stream as FFmpeg's AVI demuxer sets
  // it up: the FourCC, size and depth from the header, the codec's setup
  // and palette from the format bytes after it.
  int Open(int codec, std::uint32_t fourCc, const BitmapInfoHeader& header,
           std::span<const std::uint8_t> format);
  // True once the decoder is seen to reorder frames: a picture may then
  // depend on chunks before the key frame that comes ahead of it.
  bool Reorders() const;

  // Feeds one chunk and appends the pictures the decoder lets out. A chunk
  // not `shown` only leads the decoder in: its picture, and those of every
  // chunk fed before it, are left out.
  int Send(std::span<const std::uint8_t> chunk, std::deque<Raster>& pictures, bool shown = true);
  // Tells the decoder no more chunks come and appends what it still holds.
  int Drain(std::deque<Raster>& pictures);
  // True when the decoder let out a picture that cannot be told to be a
  // lead-in chunk's or not (it lost the chunk's number, or came after one
  // shown): the pictures handed out may stand under the wrong chunks.
  bool LeadInUntold() const { return untold_; }

 private:
  int Receive(std::deque<Raster>& pictures);
  // Appends the pictures converted so far; a FrameStatus for `converted`,
  // an FfmpegStatus of the conversions.
  int Collected(int converted, std::deque<Raster>& pictures);
  // True for a picture of a lead-in chunk, left out; notes one it cannot
  // tell.
  bool LeadsIn(const AVFrame& frame);

  CodecContextHandle context_;
  PacketHandle packet_;
  FrameHandle frame_;
  std::optional<OrderedConversions> conversions_;
  std::vector<Raster> converted_;
  // Goes with the first chunk.
  std::optional<std::array<std::uint32_t, kAvCodecPaletteSize>> palette_;
  // Chunks are numbered as fed; pictures of those below shownFrom_ lead in.
  std::int64_t sent_ = 0;
  std::int64_t shownFrom_ = 0;
  bool anyShown_ = false;
  bool untold_ = false;
};

}  // namespace dw
