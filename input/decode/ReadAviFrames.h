#pragma once

#include <filesystem>

#include "core/engine/TLead.h"
#include "input/decode/DecodedBlock.h"
#include "input/decode/RandomAccess.h"

namespace dw {

// Replaces the control's pictures with up to `count` frames of the file's
// video stream (the one ChooseVideoStream picks), from frame `first`
// (1-based; 0 reads from the start too). Sets the control's BitmapDelay from
// the file's time base when frames were read. Returns the number of frames
// read, or none and why: count <= 0 (kBlockNoCount); a file that cannot be
// read, has no video stream or ends before the block (kBlockAviFailed with
// the AviStatus); a stream whose format, codec or picture size nothing here
// decodes (kBlockFrameFailed with the FrameStatus); a frame whose chunk does
// not read (kBlockAviFailed), in which case the frames before it stay in the
// control. A frame whose chunk does not decode shows the picture before it,
// as a dropped frame does, or black when there is none; a block none of
// whose chunks decodes, lead-in included, fails (kBlockFrameFailed,
// kFrameDamaged). A missing file leaves the control untouched.
DecodedBlock ReadAviFrames(TLead& target, const std::filesystem::path& file, int first, int count);
DecodedBlock ReadAviFrames(TLead& target, RandomAccess& source, int first, int count);

// Closes the reader ReadAviFrames keeps from its last block of `file`, and
// with it the file and the stream's decoder; nothing for another file.
void CloseKeptAviReader(const std::filesystem::path& file);

}  // namespace dw
