#pragma once

#include <filesystem>

#include "input/decode/DecodedPicture.h"

namespace dw {

// Reads a still picture with the program's own decoders, chosen by the
// file's extension: the reader's picture and status, or kPictureUnknownKind
// for a file no still reader takes.
DecodedPicture ReadStillPicture(const std::filesystem::path& file);

}  // namespace dw
