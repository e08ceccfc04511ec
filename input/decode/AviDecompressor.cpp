#include "input/decode/AviDecompressor.h"

#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "input/decode/DibFrame.h"
#include "input/decode/MjpegFields.h"
#include "input/decode/RiffChunk.h"

namespace dw {

namespace {

// The libavcodec codec of a compressed video stream and the FourCC that
// named it. The bitmap header names the codec; the stream header's handler
// is the second guess for files whose writers left a code there only.
int CodecOf(const AviStream& stream, std::uint32_t& fourCc) {
  fourCc = stream.bitmap->biCompression;
  const int codec = AvCodecForFourCc(fourCc);
  if (codec != AV_CODEC_ID_NONE) return codec;
  fourCc = stream.header.fccHandler;
  return AvCodecForFourCc(fourCc);
}

// Motion JPEG that libjpeg decodes: all but lossless JPEG, which FFmpeg's
// tags give to the same codec and only libavcodec decodes.
bool IsOwnMjpeg(int codec, std::uint32_t fourCc) {
  return codec == AV_CODEC_ID_MJPEG && fourCc != FourCc("LJPG");
}

// `height`: the stream's, which tells a chunk of two fields.
PooledPicture MjpegPicture(std::span<const std::uint8_t> chunk, std::int64_t height) {
  DecodedPicture frame = DecodeMjpegChunk(chunk, height);
  if (frame.status != kPictureOk) return {kFrameDamaged, {}};
  return {kFrameOk, std::move(frame.picture)};
}

}  // namespace

bool DecodesFrameByFrame(const AviStream& stream) {
  if (!stream.bitmap) return false;
  if (IsDibCompression(stream.bitmap->biCompression)) return true;
  std::uint32_t fourCc = 0;
  const int codec = CodecOf(stream, fourCc);
  return IsOwnMjpeg(codec, fourCc);
}

int AviDecompressor::Open(const AviStream& stream) {
  if (!stream.bitmap) return kFrameNoFormat;
  header_ = *stream.bitmap;
  format_ = stream.format;
  if (IsDibCompression(header_.biCompression)) {
    kind_ = Kind::kDib;
    return kFrameOk;
  }
  std::uint32_t fourCc = 0;
  const int codec = CodecOf(stream, fourCc);
  if (codec == AV_CODEC_ID_NONE) return kFrameUnsupported;
  if (IsOwnMjpeg(codec, fourCc)) {
    kind_ = Kind::kMjpeg;
    return kFrameOk;
  }
  kind_ = Kind::kAvCodec;
  return codec_.Open(codec, fourCc, header_, format_);
}

// Even codecs FFmpeg calls intra-only (FFV1) may carry state from frame to
// frame, so for them the index's key frames are followed.
bool AviDecompressor::IntraOnly() const { return kind_ != Kind::kAvCodec; }

std::int64_t AviDecompressor::Height() const {
  return header_.biHeight < 0 ? -std::int64_t{header_.biHeight} : header_.biHeight;
}

bool AviDecompressor::Reorders() const { return kind_ == Kind::kAvCodec && codec_.Reorders(); }

int AviDecompressor::LeadIn(const AviFile& avi, std::size_t stream, std::uint64_t position,
                            std::uint64_t& leadIn) const {
  const bool intraOnly = IntraOnly();
  leadIn = avi.DecodeStart(stream, position, intraOnly);
  if (!intraOnly) return kAviOk;
  std::vector<std::uint8_t> bytes;
  for (;;) {
    if (const int read = avi.ReadFrame(stream, leadIn, bytes); read != kAviOk) return read;
    if ((!bytes.empty() && Check(bytes) == kFrameOk) || leadIn == avi.Start(stream)) return kAviOk;
    leadIn = avi.DecodeStart(stream, leadIn - 1, true);
  }
}

int AviDecompressor::Picture(std::span<const std::uint8_t> chunk, Raster& picture) const {
  if (chunk.empty()) {
    if (!Raster::SizeAllowed(header_.biWidth, Height())) return kFrameBadSize;
    picture = Raster(header_.biWidth, static_cast<int>(Height()), 24);
    return kFrameOk;
  }
  if (kind_ == Kind::kDib) return DecodeDibFrame(header_, format_, chunk, picture);
  if (kind_ == Kind::kMjpeg) {
    PooledPicture frame = MjpegPicture(chunk, Height());
    if (frame.status == kFrameOk) picture = std::move(frame.picture);
    return frame.status;
  }
  return kFrameUnsupported;
}

int AviDecompressor::Check(std::span<const std::uint8_t> chunk) const {
  if (chunk.empty())
    return Raster::SizeAllowed(header_.biWidth, Height()) ? kFrameOk : kFrameBadSize;
  if (kind_ == Kind::kDib) return CheckDibFrame(header_, format_, chunk.size());
  if (kind_ == Kind::kMjpeg) {
    return CheckMjpegChunk(chunk, Height()) == kPictureOk ? kFrameOk : kFrameDamaged;
  }
  return kFrameUnsupported;
}

std::function<PooledPicture()> AviDecompressor::PictureJob(std::vector<std::uint8_t> chunk) const {
  if (chunk.empty()) {
    PooledPicture black;
    black.status = Picture({}, black.picture);
    return [black = std::move(black)] { return black; };
  }
  if (kind_ == Kind::kMjpeg) {
    return [chunk = std::move(chunk), height = Height()] { return MjpegPicture(chunk, height); };
  }
  if (kind_ == Kind::kDib) {
    return [header = header_, format = format_, chunk = std::move(chunk)] {
      PooledPicture decoded;
      decoded.status = DecodeDibFrame(header, format, chunk, decoded.picture);
      return decoded;
    };
  }
  return [] { return PooledPicture{kFrameUnsupported, {}}; };
}

int AviDecompressor::Ahead() const {
  const int workers = PicturePool::Workers();
  return kind_ == Kind::kMjpeg && workers > 1 ? workers : 0;
}

int AviDecompressor::Send(std::span<const std::uint8_t> chunk) {
  if (drained_) return kFrameDamaged;
  Chunk fed = chunk.empty() ? Chunk::kDropped : Chunk::kCoded;
  if (fed == Chunk::kCoded && Ahead() > 0) {
    pending_.push_back(
        PicturePool::Shared().Decode(PictureJob(std::vector(chunk.begin(), chunk.end()))));
    fed = Chunk::kPending;
  } else if (fed == Chunk::kCoded) {
    int status = kFrameOk;
    if (kind_ == Kind::kAvCodec) {
      status = codec_.Send(chunk, pictures_);
    } else {
      Raster picture;
      status = Picture(chunk, picture);
      if (status == kFrameOk) pictures_.push_back(std::move(picture));
    }
    // A chunk that does not decode shows the picture before it, as a
    // dropped frame does, so the frames after it keep their numbers.
    if (status == kFrameDamaged) {
      fed = Chunk::kDamaged;
    } else if (status != kFrameOk) {
      return status;
    }
  }
  chunks_.push_back(fed);
  return kFrameOk;
}

int AviDecompressor::SendLeadIn(std::span<const std::uint8_t> chunk) {
  if (kind_ != Kind::kAvCodec || chunk.empty()) return kFrameOk;
  const int status = codec_.Send(chunk, pictures_, false);
  // One that does not decode counts as dropped there too, for no frame.
  return status == kFrameDamaged ? kFrameOk : status;
}

int AviDecompressor::Drain() {
  drained_ = true;
  return kind_ == Kind::kAvCodec ? codec_.Drain(pictures_) : kFrameOk;
}

int AviDecompressor::Take(Raster& picture) {
  if (chunks_.empty()) return kFrameLater;
  Chunk& chunk = chunks_.front();
  if (chunk == Chunk::kPending) {
    PooledPicture done = pending_.front().get();
    pending_.pop_front();
    chunk = done.status == kFrameOk ? Chunk::kCoded : Chunk::kDamaged;
    if (chunk == Chunk::kCoded) pictures_.push_front(std::move(done.picture));
  }
  // A drained decoder that gave nothing for a chunk never will: the chunk
  // did not decode.
  if (chunk == Chunk::kCoded && pictures_.empty()) {
    if (!drained_) return kFrameLater;
    chunk = Chunk::kDamaged;
  }
  damaged_ = damaged_ || chunk == Chunk::kDamaged;
  if (chunk == Chunk::kCoded) {
    picture = std::move(pictures_.front());
    pictures_.pop_front();
    given_ = true;
    decoded_ = true;
  } else if (given_) {
    chunks_.pop_front();
    return kFrameRepeat;
  } else {
    if (const int status = Picture({}, picture); status != kFrameOk) return status;
    given_ = true;
  }
  chunks_.pop_front();
  return kFrameOk;
}

}  // namespace dw
