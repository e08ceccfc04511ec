#pragma once

#include <filesystem>

#include "core/engine/TLead.h"
#include "input/decode/RandomAccess.h"

namespace dw {

// Replaces the control's pictures with up to `count` frames of the file's
// video stream (the one ChooseVideoStream picks), from frame `first`
// (1-based; 0 reads from the start too). Sets the control's BitmapDelay from
// the file's time base when frames were read. Returns the number of frames
// read; 0 when the file cannot be read, has no video stream, the block lies
// past the end, or a frame does not decode, in which case the frames before
// it stay in the control. A missing file leaves the control untouched.
int ReadAviFrames(TLead& target, const std::filesystem::path& file, int first, int count);
int ReadAviFrames(TLead& target, RandomAccess& source, int first, int count);

}  // namespace dw
