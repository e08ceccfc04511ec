#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "input/decode/PictureStatus.h"

namespace dw {

// Reads a whole file of at most `limit` bytes into `bytes` for a still
// picture reader: kPictureOk, kPictureUnreadable when it is no regular file
// (a pipe or a device is not even opened) or cannot be read,
// kPictureTooLarge when it is larger (found before memory is taken).
PictureStatus ReadFileBytes(const std::filesystem::path& file, std::uintmax_t limit,
                            std::vector<std::uint8_t>& bytes);

}  // namespace dw
