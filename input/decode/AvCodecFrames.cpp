/*
 * Runs a stream's chunks through one libavcodec decoder and queues the resulting pictures. Open
 * has to succeed before Send, and Drain comes last. Send numbers each chunk and passes it to the
 * decoder, Receive empties the decoder and drops lead-in pictures, and Collected moves finished
 * conversions to the caller's queue. Decoder and converter can both hold pictures back, so a call
 * may append none or several.
 */
#include "input/decode/AvCodecFrames.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "input/decode/FfmpegSetup.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/FrameStatus.h"
#include "input/decode/LittleEndian.h"

namespace dw {

int AvCodecForFourCc(std::uint32_t fourCc) {
  // av_codec_get_id walks the tables up to the null entry.
  const AVCodecTag* const tags[] = {avformat_get_riff_video_tags(), nullptr};
  return av_codec_get_id(tags, fourCc);
}

std::span<const std::uint8_t> CodecSetup(const BitmapInfoHeader& header,
                                         std::span<const std::uint8_t> format) {
  if (format.size() <= kBitmapInfoHeaderSize) return {};
  // Writers count the setup into biSize, or not; an odd biSize one short of
  // the format leaves out the pad byte.
  std::size_t end = format.size();
  // With biSize 43 and a 44-byte format, the setup is the 3 bytes from 40 to 42.
  if (header.biSize % 2 != 0 && header.biSize + 1 == end) end = header.biSize;
  return format.subspan(kBitmapInfoHeaderSize, end - kBitmapInfoHeaderSize);
}

std::optional<std::array<std::uint32_t, kAvCodecPaletteSize>> StreamPalette(
    const BitmapInfoHeader& header, std::span<const std::uint8_t> setup) {
  if (setup.empty() || header.biBitCount > 8) return std::nullopt;
  // A full palette takes 4 bytes a colour: 64 bytes at 4 bits, 1024 at 8. A shorter setup gives
  // fewer entries, and the rest stay 0.
  std::size_t size = std::min<std::size_t>(std::size_t{4} << header.biBitCount, setup.size());
  std::size_t at = setup.size() - size;
  // Some writers end the setup with this marker after the palette.
  constexpr std::string_view kBottomUp("BottomUp", 9);
  // The 9 bytes include the terminating zero. An 8-bit setup of 1033 bytes puts `at` at 9, and the
  // marker moves it back to 0, where the palette starts.
  if (at >= kBottomUp.size() && std::memcmp(setup.data() + setup.size() - kBottomUp.size(),
                                            kBottomUp.data(), kBottomUp.size()) == 0) {
    at -= kBottomUp.size();
  }
  std::array<std::uint32_t, kAvCodecPaletteSize> palette{};
  // The top byte makes each colour opaque; a trailing partial entry is ignored.
  for (std::size_t i = 0; i < size / 4; ++i)
    palette[i] = 0xFF000000U | Le32(setup.data() + at + 4 * i);
  return palette;
}

int AvCodecFrames::Open(int codec, std::uint32_t fourCc, const BitmapInfoHeader& header,
                        std::span<const std::uint8_t> format) {
  SetUpFfmpeg();
  const AVCodec* decoder = avcodec_find_decoder(static_cast<AVCodecID>(codec));
  if (decoder == nullptr) return kFrameUnsupported;
  // Widened before negating, since the smallest int has no positive counterpart.
  const std::int64_t height =
      header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
  if (!Raster::SizeAllowed(header.biWidth, height)) return kFrameBadSize;

  context_.reset(avcodec_alloc_context3(decoder));
  packet_.reset(av_packet_alloc());
  frame_.reset(av_frame_alloc());
  if (!context_ || !packet_ || !frame_) return kFrameUnsupported;
  context_->codec_tag = fourCc;
  context_->width = header.biWidth;
  context_->height = static_cast<int>(height);
  context_->bits_per_coded_sample = header.biBitCount;
  // The decoder refuses larger pictures before it allocates for them.
  context_->max_pixels = Raster::kMaxPixels;
  const std::span<const std::uint8_t> extra = CodecSetup(header, format);
  if (!extra.empty()) {
    if (extra.size() >
        static_cast<std::size_t>(std::numeric_limits<int>::max() - AV_INPUT_BUFFER_PADDING_SIZE)) {
      return kFrameDamaged;
    }
    // libavcodec frees extradata along with the context, so it has to come from its own allocator.
    // The zeroed padding is there because its bit readers may read past the end.
    auto* bytes =
        static_cast<std::uint8_t*>(av_mallocz(extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (bytes == nullptr) return kFrameUnsupported;
    std::memcpy(bytes, extra.data(), extra.size());
    context_->extradata = bytes;
    context_->extradata_size = static_cast<int>(extra.size());
  }
  palette_ = StreamPalette(header, extra);
  return avcodec_open2(context_.get(), decoder, nullptr) == 0 ? kFrameOk : kFrameUnsupported;
}

bool AvCodecFrames::Reorders() const { return context_ && context_->has_b_frames > 0; }

int AvCodecFrames::Send(std::span<const std::uint8_t> chunk, std::deque<Raster>& pictures,
                        bool shown) {
  // Packet sizes are ints, and the padding has to fit on top.
  if (chunk.size() >
      static_cast<std::size_t>(std::numeric_limits<int>::max() - AV_INPUT_BUFFER_PADDING_SIZE)) {
    return kFrameDamaged;
  }
  if (av_new_packet(packet_.get(), static_cast<int>(chunk.size())) != 0) return kFrameDamaged;
  std::memcpy(packet_->data, chunk.data(), chunk.size());
  // The number comes back on the chunk's picture, whatever order the
  // decoder lets pictures out in.
  packet_->pts = sent_++;
  // sent_ is already one past this chunk: after lead-in chunks 0 and 1, shownFrom_ is 2 and
  // pictures numbered 0 and 1 are dropped.
  if (!shown) shownFrom_ = sent_;
  if (palette_) {
    std::uint8_t* side =
        av_packet_new_side_data(packet_.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
    if (side == nullptr) {
      av_packet_unref(packet_.get());
      return kFrameDamaged;
    }
    std::memcpy(side, palette_->data(), AVPALETTE_SIZE);
    palette_.reset();
  }
  int sent = avcodec_send_packet(context_.get(), packet_.get());
  // A decoder whose output is full takes the packet once its pictures are out.
  if (sent == AVERROR(EAGAIN) && Receive(pictures) == kFrameOk) {
    sent = avcodec_send_packet(context_.get(), packet_.get());
  }
  // The decoder holds its own reference to a packet it took, so ours is released whether or not
  // sending worked.
  av_packet_unref(packet_.get());
  if (sent != 0) return kFrameDamaged;
  return Receive(pictures);
}

int AvCodecFrames::Drain(std::deque<Raster>& pictures) {
  // A null packet switches the decoder to draining, after which it takes no more chunks.
  if (avcodec_send_packet(context_.get(), nullptr) != 0) return kFrameDamaged;
  const int status = Receive(pictures);
  // Without a single picture to convert, conversions_ was never made and there is nothing to
  // finish.
  if (status != kFrameOk || !conversions_) return status;
  return Collected(conversions_->Finish(converted_), pictures);
}

bool AvCodecFrames::LeadsIn(const AVFrame& frame) {
  // With shownFrom_ at 2, picture 1 arriving after picture 2 is still dropped but sets untold_. A
  // picture without a number is kept and sets it too.
  if (frame.pts == AV_NOPTS_VALUE || (anyShown_ && frame.pts < shownFrom_)) untold_ = true;
  const bool leads = frame.pts != AV_NOPTS_VALUE && frame.pts < shownFrom_;
  anyShown_ = anyShown_ || !leads;
  return leads;
}

int AvCodecFrames::Receive(std::deque<Raster>& pictures) {
  for (;;) {
    const int received = avcodec_receive_frame(context_.get(), frame_.get());
    // EAGAIN means the decoder wants another chunk, EOF that draining is complete; neither is a
    // failure.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return kFrameOk;
    if (received != 0) return kFrameDamaged;
    if (shownFrom_ > 0 && LeadsIn(*frame_)) {
      av_frame_unref(frame_.get());
      continue;
    }
    // Converted beside the decoding of the next chunks; the pictures come
    // out in their order, a little later, as from a decoder that reorders.
    if (!conversions_) {
      // Made at the first picture kept, because the worker count depends on the decoded frame's
      // size.
      conversions_.emplace(
          ConversionPool::WorkersFor(std::int64_t{frame_->width} * frame_->height));
    }
    const int converted = conversions_->Push(*frame_, {}, converted_);
    av_frame_unref(frame_.get());
    if (const int status = Collected(converted, pictures); status != kFrameOk) return status;
  }
}

int AvCodecFrames::Collected(int converted, std::deque<Raster>& pictures) {
  // Runs before the status is looked at, so pictures finished ahead of a failure still reach the
  // caller.
  for (Raster& picture : converted_) pictures.push_back(std::move(picture));
  converted_.clear();
  if (converted == kFfmpegTooLarge) return kFrameBadSize;
  return converted == kFfmpegOk ? kFrameOk : kFrameUnsupported;
}

}  // namespace dw
