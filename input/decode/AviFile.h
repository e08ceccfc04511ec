#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviIndex.h"
#include "input/decode/AviRecords.h"
#include "input/decode/AviStatus.h"
#include "input/decode/RandomAccess.h"

namespace dw {

// How long opening may take: as long as FFmpeg's loader is given, since the
// window waits for either.
inline constexpr std::chrono::milliseconds kAviTimeLimit{20'000};

// One stream of an AVI file: its header and its format as stored.
struct AviStream {
  AviStreamHeader header;
  // The `strf` chunk; for video a bitmap header, then any palette.
  std::vector<std::uint8_t> format;
  // The bitmap header at the start of a video stream's format.
  std::optional<BitmapInfoHeader> bitmap;
};

// An AVI file read frame by frame through its index: the legacy `idx1`, the
// OpenDML `indx` over every RIFF part, or, without either, a scan of the
// movi lists. A file that ends inside a RIFF part, as a recording cut off
// does, is scanned up to its last whole chunk, its indexes (written last)
// left aside. Zeros past the last chunk, as a file extended with them has,
// end the walk. Nothing but the headers and the index is held in memory. The
// source must outlive the object.
class AviFile {
 public:
  // Reads the headers and the index; a status other than kAviOk leaves the
  // object without streams. Reading them for longer than `allowed` gives
  // kAviTimedOut.
  int Open(RandomAccess& source, std::chrono::milliseconds allowed = kAviTimeLimit);

  const AviMainHeader& MainHeader() const { return main_; }
  const AviFileInfo& Info() const { return info_; }
  const std::vector<AviStream>& Streams() const { return streams_; }

  // A stream's first position, and the number of positions from there. A
  // video stream, or any of whole frames, never claims more frames than its
  // index holds.
  std::uint32_t Start(std::size_t stream) const;
  std::uint32_t Length(std::size_t stream) const;

  // Where the frame at `position` (from Start to Start + Length) lies.
  int FrameChunk(std::size_t stream, std::uint64_t position, AviChunk& chunk) const;
  // The frame's bytes; empty for a dropped frame.
  int ReadFrame(std::size_t stream, std::uint64_t position, std::vector<std::uint8_t>& bytes) const;
  // Where decoding must begin for the picture at `position`: the nearest
  // coded chunk at or before it that decodes on its own (any coded chunk when
  // every frame does, else a key frame), or the stream's start. A dropped
  // frame needs the picture before it; a frame that depends on others needs
  // its key frame.
  std::uint64_t DecodeStart(std::size_t stream, std::uint64_t position, bool intraOnly) const;
  // True when the index tells the stream's key frames from its other
  // frames: some coded chunk is not marked key. A scan marks every chunk.
  bool MarksKeyFrames(std::size_t stream) const;

  // Milliseconds a frame is shown, scale x 1000 / rate of the file's time
  // base rounded; none when the rate is 0.
  std::optional<int> FrameDelay() const;
  // Sets the target's delays for its frames, the first of which is the
  // frame at stream position `first`, each shown until the next one's
  // rounded start (FrameDelays.h); leaves them alone when the rate is 0.
  void SetFrameDelays(TLead& target, std::uint64_t first) const;

 private:
  // Writers of a packed MPEG-4 bitstream leave an empty chunk after the
  // first frame for each frame the encoder held back before its first
  // packed chunk. Those are no frames (FFmpeg's decode shows none for them),
  // and counted as dropped ones they would put every later frame behind its
  // number.
  void LeaveOutEncoderLag(std::size_t stream);

  RandomAccess* source_ = nullptr;
  AviMainHeader main_;
  AviFileInfo info_;
  std::vector<AviStream> streams_;
  std::vector<std::vector<AviChunk>> chunks_;
};

// The stream video is read from: the first video stream, replaced only by a
// later one whose priority is lower. -1 when there is no video stream.
int ChooseVideoStream(const std::vector<AviStream>& streams);

}  // namespace dw
