#include "input/decode/AviDecompressor.h"

#include <utility>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "input/decode/DibFrame.h"
#include "input/decode/MjpegFrame.h"

namespace dw {

int AviDecompressor::Open(const AviStream& stream) {
  if (!stream.bitmap) return kFrameNoFormat;
  header_ = *stream.bitmap;
  format_ = stream.format;
  const std::uint32_t compression = header_.biCompression;
  if (IsDibCompression(compression)) {
    kind_ = Kind::kDib;
    return kFrameOk;
  }
  // The bitmap header names the codec; the stream header's handler is the
  // second guess for files whose writers left a code there only.
  std::uint32_t fourCc = compression;
  int codec = AvCodecForFourCc(fourCc);
  if (codec == AV_CODEC_ID_NONE) {
    fourCc = stream.header.fccHandler;
    codec = AvCodecForFourCc(fourCc);
  }
  if (codec == AV_CODEC_ID_NONE) return kFrameUnsupported;
  if (codec == AV_CODEC_ID_MJPEG) {
    kind_ = Kind::kMjpeg;
    return kFrameOk;
  }
  kind_ = Kind::kAvCodec;
  return codec_.Open(codec, fourCc, header_, format_);
}

// Even codecs FFmpeg calls intra-only (FFV1) may carry state from frame to
// frame, so for them the index's key frames are followed.
bool AviDecompressor::IntraOnly() const { return kind_ != Kind::kAvCodec; }

bool AviDecompressor::Reorders() const { return kind_ == Kind::kAvCodec && codec_.Reorders(); }

int AviDecompressor::Send(std::span<const std::uint8_t> chunk) {
  if (drained_) return kFrameDamaged;
  if (!chunk.empty()) {
    if (kind_ == Kind::kAvCodec) {
      const int status = codec_.Send(chunk, pictures_);
      if (status != kFrameOk) return status;
    } else {
      Raster picture;
      if (kind_ == Kind::kDib) {
        const int status = DecodeDibFrame(header_, format_, chunk, picture);
        if (status != kFrameOk) return status;
      } else {
        DecodedPicture frame = DecodeMjpegFrame(chunk);
        if (frame.status != kPictureOk) return kFrameDamaged;
        picture = std::move(frame.picture);
      }
      pictures_.push_back(std::move(picture));
    }
  }
  chunks_.push_back(!chunk.empty());
  return kFrameOk;
}

int AviDecompressor::Drain() {
  drained_ = true;
  return kind_ == Kind::kAvCodec ? codec_.Drain(pictures_) : kFrameOk;
}

int AviDecompressor::Take(Raster& picture) {
  if (chunks_.empty()) return kFrameLater;
  if (chunks_.front()) {
    // A drained decoder that gave nothing for a chunk never will.
    if (pictures_.empty()) return drained_ ? kFrameDamaged : kFrameLater;
    picture = std::move(pictures_.front());
    pictures_.pop_front();
    given_ = true;
  } else if (given_) {
    chunks_.pop_front();
    return kFrameRepeat;
  } else {
    const std::int64_t height =
        header_.biHeight < 0 ? -std::int64_t{header_.biHeight} : header_.biHeight;
    if (!Raster::SizeAllowed(header_.biWidth, height)) return kFrameBadSize;
    picture = Raster(header_.biWidth, static_cast<int>(height), 24);
    given_ = true;
  }
  chunks_.pop_front();
  return kFrameOk;
}

}  // namespace dw
