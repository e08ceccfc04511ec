#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <stop_token>

#include "core/engine/TLead.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/RandomAccess.h"

namespace dw {

// FFmpeg's loader, for every still or moving picture FFmpeg reads; a
// page is a frame.

// How long one load or count may take before it gives up with
// kFfmpegTimedOut. Everything runs on the window's thread, so this is how
// long a hostile file can hold the window. A window of 100 frames of 4K
// H.264 decodes in about 7 s on one core of a loaded machine, and counting
// the packets of a Matroska file reads all of it; 20 s leaves room for a
// slower machine and a disk of 100 MB/s.
inline constexpr std::chrono::milliseconds kFfmpegTimeLimit{20'000};

// The threads a load decodes and converts frames on: one a core, as the
// program loads; a test gives 1 to compare.
inline constexpr int kFfmpegAllCores = 0;

// Replaces the target's list with up to `pages` 24-bit frames starting at
// frame `firstPage` (1-based; below 1 reads from the first), each the frame
// that reading the file from its start gives at that position, as players
// show it: frames an edit list leaves out are left out, and every frame is
// turned as the stream's display matrix says. Transparent parts are laid
// over black. Sets BitmapDelay from the stream's frame rate, and
// BitmapDelays when the frames keep time of their own. Returns an
// FfmpegStatus; on failure the list is empty, and a block past the last
// frame is kFfmpegNoFrame. A file that ends early gives the frames before
// the damage; a load that takes longer than `allowed` gives none. The
// pictures are the same on any number of `threads`.
int FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage, int pages,
               std::chrono::milliseconds allowed = kFfmpegTimeLimit, int threads = kFfmpegAllCores);
int FfmpegLoad(TLead& target, RandomAccess& source, int firstPage, int pages,
               std::chrono::milliseconds allowed = kFfmpegTimeLimit, int threads = kFfmpegAllCores);

// FFmpeg's loader kept open between blocks, so that playing on from a
// block does not seek and decode up to it again: a block that starts where
// the last one read ended goes on with the same demuxer and decoder, any
// other starts afresh. Either way a block holds the frames FfmpegLoad gives
// for it. One thread at a time reads a stream.
// What the decoder threads of a stream may hold in frames in flight, and
// how many there may be: beside the window store's frames, where eight keep
// up with playback, or for a reader that holds no more than a frame or two
// of its own (a generation's course), which takes every core as FFmpeg's own
// command does.
struct DecoderLimits {
  std::int64_t framesBytes;
  int mostThreads;
};
inline constexpr DecoderLimits kDecoderBesideWindow{std::int64_t{64} << 20, 8};
inline constexpr DecoderLimits kDecoderAlone{std::int64_t{160} << 20, 16};

class FfmpegStream {
 public:
  // Reads the file, opened by the first block.
  explicit FfmpegStream(std::filesystem::path file, int threads = kFfmpegAllCores,
                        DecoderLimits decoderLimits = kDecoderBesideWindow);
  // Reads the source, which must outlive the stream.
  explicit FfmpegStream(RandomAccess& source, int threads = kFfmpegAllCores);
  ~FfmpegStream();
  FfmpegStream(const FfmpegStream&) = delete;
  FfmpegStream& operator=(const FfmpegStream&) = delete;

  // As FfmpegLoad, `allowed` counted from this call. Once `stop` is
  // requested it gives up with kFfmpegStopped and an empty list.
  int Read(TLead& target, int firstPage, int pages, std::stop_token stop = {},
           std::chrono::milliseconds allowed = kFfmpegTimeLimit);
  // Frame `page` alone, the picture Read gives for it, for a reader that
  // skips frames: a frame after where the last read ended is decoded on to,
  // the frames between decoded but not converted, unless a key frame closer
  // to it lies between (by the index; without one, unless it lies farther
  // ahead than the stream's key-frame interval); then, and for an earlier
  // frame, it is sought from the key frame before it, within the open
  // decoding where the index places the frame.
  int ReadFrame(TLead& target, int page, std::stop_token stop = {},
                std::chrono::milliseconds allowed = kFfmpegTimeLimit);
  // As Read, for a stream read once, as FfmpegLoad reads: a block of one
  // frame is converted after its decoder and the decoder's frames are freed,
  // so that they never take memory beside the picture; nothing stays open.
  int ReadOnce(TLead& target, int firstPage, int pages,
               std::chrono::milliseconds allowed = kFfmpegTimeLimit);
  // Frees the demuxer, the decoder and its frames; the next block starts
  // afresh.
  void Close();

  // The open demuxer and decoder, the loader's own.
  struct Decoding;

 private:
  // Read, decoding on from where the last read ended when `decodeOn` is set
  // and frame `first0` lies there or after.
  int ReadFrom(TLead& target, int first0, int pages, bool decodeOn, std::stop_token stop,
               std::chrono::milliseconds allowed);
  int Start(TLead& target, int first0, int pages, std::chrono::steady_clock::time_point deadline,
            std::stop_token stop);
  // A frame alone is converted where it is decoded: there is nothing to
  // convert beside it.
  int ConversionThreads(int pages) const { return pages == 1 ? 1 : threads_; }

  std::filesystem::path file_;
  RandomAccess* source_ = nullptr;
  std::unique_ptr<FileRandomAccess> opened_;
  int threads_;
  DecoderLimits decoderLimits_;
  std::unique_ptr<Decoding> decoding_;
  // The 0-based frame the open decoding goes on with.
  int next_ = 0;
  // Read by ReadOnce: no decoding is kept.
  bool once_ = false;
  // The index places every frame and the stream loses none before its
  // first decoded frame, as a start found: a seek then stays in the open
  // decoding, flushed, instead of opening the file afresh.
  bool seeksWithin_ = false;
};

// The number of frames players show: the index's when an edit list trims
// it, else the container's own count when its index lists every packet,
// else the packets of the video stream as the demuxer reads them (a GIF cut
// inside a frame counts the frames before it); in each, less the packets
// before the first frame that decodes (a clip cut between key frames). 0
// when the file does not open or counting takes longer than kFfmpegTimeLimit.
int FfmpegFrameCount(const std::filesystem::path& file);
int FfmpegFrameCount(RandomAccess& source);

// Milliseconds a frame is shown, rounded, from the stream's average frame
// rate, or where there is none the first frame's length or the stream's base
// frame rate; 0 when the file does not open or the rate is not known.
int FfmpegFrameDelay(const std::filesystem::path& file);

}  // namespace dw
