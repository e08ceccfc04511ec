#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviDecompressor.h"
#include "input/decode/AviFile.h"
#include "input/decode/DecodedBlock.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/PicturePool.h"

namespace dw {

// A block of frames of an AVI whose video decodes frame by frame
// (DecodesFrameByFrame), each frame decoded only when it is asked for, into
// the picture ReadAviFrames gives for it: a dropped frame, or one whose chunk
// does not decode, shows the picture before it, decoded for it when it is not
// held, also from before the block. Stepping from a frame to the next or
// the one before, as playback and browsing do, starts decoding the frames
// after it in that direction on worker threads; the pictures go to the
// control only when their frames are asked for.
// The file stays open while the object lives.
class AviFrameWindow {
 public:
  AviFrameWindow() = default;
  AviFrameWindow(const AviFrameWindow&) = delete;
  AviFrameWindow& operator=(const AviFrameWindow&) = delete;

  // Opens the block ReadAviFrames reads for `first` and `count` when it would
  // read it whole: every chunk it would decode reads, and which of them decode
  // is checked for less work than decoding them. The target then holds an
  // empty picture for each frame of the block and the delay ReadAviFrames
  // sets, and the result is the number of frames. Otherwise the target is
  // left as it was and the status says why: kBlockWholeOnly for a video whose
  // frames depend on each other, else the status and cause ReadAviFrames
  // gives.
  DecodedBlock Open(TLead& target, const std::filesystem::path& file, int first, int count);
  // Gives the target's item `item` of the block its picture unless it holds
  // one: 1 frame, or none and why when the chunk no longer reads or decodes
  // (the file was changed) or the item is not one of the block's.
  DecodedBlock Decode(TLead& target, int item);
  // The item asked for before the block opened, counted from its first (-1
  // for the frame just before it), so that playing across the edge of two
  // blocks decodes ahead from the first frame of the second.
  void ShownBefore(int item) { last_ = item; }

 private:
  // The item of the block that shows the chunk itself, when the target
  // holds its picture.
  std::optional<int> HeldItemOf(const TLead& target, std::uint64_t chunk) const;
  // Gives the item its picture: shared with the item showing the same
  // chunk, taken from the pictures decoded ahead, or decoded here.
  DecodedBlock Give(TLead& target, int item);
  // Starts decoding the pictures the frames after `item` in the direction
  // `step` show, as many frames as there are workers, and drops those
  // decoded ahead for other frames.
  void DecodeAhead(const TLead& target, int item, int step);

  FileRandomAccess source_;
  AviFile avi_;
  std::size_t stream_ = 0;
  AviDecompressor decompressor_;
  // The stream position of the block's first frame.
  std::uint64_t first_ = 0;
  // For each frame of the block, the position of the chunk whose picture it
  // shows; none for black.
  std::vector<std::optional<std::uint64_t>> shown_;
  std::vector<std::uint8_t> bytes_;
  // The item asked for last.
  std::optional<int> last_;
  // Pictures decoding ahead, by the position of their chunk.
  std::map<std::uint64_t, std::future<PooledPicture>> ahead_;
};

}  // namespace dw
