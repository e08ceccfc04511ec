#pragma once

#include <filesystem>

#include "core/engine/TLead.h"

namespace dw {

// Decodes a file by its extension (lower-cased): a .bmp, .jpg or .png picture
// becomes the control's only picture, 24 bits, and gives 1; an .avi gives
// what ReadAviFrames gives for the block. 0 means not decoded here: a
// missing file, count <= 0, another extension, or a picture that does not
// decode (a .png whose signature is wrong among them); the control is then
// left as it was, except for what ReadAviFrames does.
int DecodeBlock(TLead& target, const std::filesystem::path& file, int first, int count);

}  // namespace dw
