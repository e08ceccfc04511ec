#pragma once

#include <filesystem>

#include "core/engine/TLead.h"
#include "input/decode/DecodedBlock.h"

namespace dw {

// Decodes a file by its InputKind: a .bmp, .jpg or .png picture becomes the
// control's only picture, 24 bits, as 1 frame; an .avi gives what
// ReadAviFrames gives for the block. No frames means not decoded here, and
// the status says why: a missing file, count <= 0, a kind FFmpeg's loader
// is to try, or the reader's failure (a .png whose signature is wrong among
// them); the control is then left as it was, except for what ReadAviFrames
// does.
DecodedBlock DecodeBlock(TLead& target, const std::filesystem::path& file, int first, int count);

}  // namespace dw
