#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <span>
#include <vector>

#include "core/engine/Raster.h"
#include "input/decode/AvCodecFrames.h"
#include "input/decode/AviFile.h"
#include "input/decode/FrameStatus.h"
#include "input/decode/PicturePool.h"

namespace dw {

// Turns the frame chunks of one video stream, fed in stream order, into
// 24-bit pictures: uncompressed bitmaps and Motion JPEG by our own code, every
// other codec through libavcodec, which FFmpeg's AVI tag table picks from the
// stream's FourCC. A dropped frame (an empty chunk) repeats the picture
// before it, or is black when nothing came before; so does a chunk that does
// not decode.
class AviDecompressor {
 public:
  // Prepares for the stream's format; a FrameStatus when nothing decodes it.
  int Open(const AviStream& stream);
  // True when every frame decodes on its own, so reading may start at any
  // coded chunk; otherwise it must start at a key frame of the index.
  bool IntraOnly() const;
  // True once the decoder is seen to reorder frames. Frames shown before a
  // key frame but stored after it then decode only from an earlier one, so
  // the count from a key frame in the middle cannot be trusted.
  bool Reorders() const;

  // Where decoding starts for the picture at `position`: the key frame the
  // index gives before it, or for frames that decode on their own the
  // nearest chunk at or before it that decodes, else the stream's start.
  // An AviStatus: a chunk that does not read stops the search.
  int LeadIn(const AviFile& avi, std::size_t stream, std::uint64_t position,
             std::uint64_t& leadIn) const;

  // For a stream whose frames decode on their own (IntraOnly): the picture
  // of one chunk by itself. An empty chunk, of any stream, gives the black
  // picture of a dropped frame with nothing before it.
  int Picture(std::span<const std::uint8_t> chunk, Raster& picture) const;
  // The status Picture gives for the chunk, for less work than decoding it.
  int Check(std::span<const std::uint8_t> chunk) const;
  // Picture of the chunk as a job for a worker thread, holding all it reads.
  std::function<PooledPicture()> PictureJob(std::vector<std::uint8_t> chunk) const;

  // Chunks worth sending before the next picture is taken: Motion JPEG
  // decodes the chunks sent on worker threads, one a worker, while earlier
  // pictures are taken; the others decode as they are sent (0).
  int Ahead() const;
  // Feeds the next chunk in stream order; one that does not decode counts as
  // dropped. A status for what stops decoding (a picture size, a codec).
  int Send(std::span<const std::uint8_t> chunk);
  // Feeds a chunk before the first frame wanted, only so that the chunks
  // after it decode: it stands for no frame, and its picture, like that of
  // every chunk fed before it, is left out. Started one key frame early, a
  // decoder that reorders frames then gives the pictures from the next key
  // frame's chunk on, an open GOP's leading pictures included, in the order
  // a decode from the stream's start gives them.
  int SendLeadIn(std::span<const std::uint8_t> chunk);
  // True when the decoder let out a picture that could not be told to be of
  // a lead-in chunk or not: the pictures may stand under the wrong frames.
  bool LeadInUntold() const { return kind_ == Kind::kAvCodec && codec_.LeadInUntold(); }
  // True when chunks taken did not decode and none did: nothing here decodes
  // the stream, and black frames would stand for all of it.
  bool OnlyDamage() const { return damaged_ && !decoded_; }
  // After the last chunk of the stream: lets out what a decoder holds back.
  int Drain();
  // Moves the picture of the oldest chunk fed and not yet taken into
  // `picture`; kFrameRepeat for a dropped frame, or one that did not decode,
  // after a picture (the caller shows that one again), kFrameLater while the
  // decoder needs more chunks before it gives the picture.
  int Take(Raster& picture);

 private:
  enum class Kind { kDib, kMjpeg, kAvCodec };
  // What a chunk fed gives: a picture, or the one before it; a pending one
  // is still decoding on a worker.
  enum class Chunk { kCoded, kDropped, kDamaged, kPending };

  // The picture height the bitmap header gives, whichever way its rows run.
  std::int64_t Height() const;

  Kind kind_ = Kind::kDib;
  BitmapInfoHeader header_;
  std::vector<std::uint8_t> format_;
  AvCodecFrames codec_;
  bool drained_ = false;
  // One entry a chunk fed and not yet taken.
  std::deque<Chunk> chunks_;
  // The pictures of the coded chunks among them, in order.
  std::deque<Raster> pictures_;
  // The pictures of the pending chunks among them, in order.
  std::deque<std::future<PooledPicture>> pending_;
  // A picture was handed out, so a dropped frame repeats it.
  bool given_ = false;
  // A chunk taken decoded, or did not.
  bool decoded_ = false;
  bool damaged_ = false;
};

// True for a stream whose frames each decode on their own, as IntraOnly
// says once a decompressor is open for it: uncompressed bitmaps and Motion
// JPEG.
bool DecodesFrameByFrame(const AviStream& stream);

}  // namespace dw
