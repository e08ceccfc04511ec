#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "core/engine/TLead.h"
#include "input/BlockStream.h"
#include "input/FrameSource.h"
#include "input/Framectl.h"
#include "input/InputStoreFrames.h"
#include "input/Picmcut.h"

namespace dw {

// The input store's frames as a generation reads them, the same pictures
// InputStoreFrames gives, but a video that FFmpeg's loader reads as a
// stream is read with a decoder of this reader's own, one frame at a time:
// frames asked for in order are decoded on from one to the next, or sought
// from the key frame before one that lies farther than a key-frame interval
// ahead, and no window is decoded around them. Every other source is read
// through the store.
class CourseFrames : public InputFrames {
 public:
  CourseFrames(TFrameControl& store, FrameSource& decoder)
      : store_(&store), decoder_(&decoder), windows_(store) {}

  const Raster& Frame(int number) override;

 private:
  // The stream of `source`, opened when it is not the one open; null for a
  // source read through the store.
  BlockStream* StreamOf(const TFrameData& source);

  TFrameControl* store_;
  FrameSource* decoder_;
  InputStoreFrames windows_;
  // The source whose stream is open, and the stream.
  const TFrameData* streamed_ = nullptr;
  std::unique_ptr<BlockStream> stream_;
  // A frame read, by its number (0: none).
  struct Read {
    int number = 0;
    TLead frame;
  };
  // The picture of the frame read, from `read`: none when it did not decode.
  const Raster& PictureOf(const Read& read) const;

  // Bytes of pictures the frames read last take at most: two of 4K, so that
  // a dissolve or wipe between 4K frames decodes each once, not again from
  // its key frame after the other.
  static constexpr std::size_t kHeldBytes = std::size_t{48} << 20;

  // The two frames read last, the last first: a course that lingers on a
  // frame asks for it again, and the areas' frames, read before a course
  // that ends on one of them, are read only once for a dissolve or a wipe.
  Read read_[2];
  Raster none_;
};

}  // namespace dw
