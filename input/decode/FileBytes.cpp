/*
 * Opens the file for this call alone and reads it with one ReadAt; an empty file succeeds with no
 * bytes.
 */
#include "input/decode/FileBytes.h"

#include "input/decode/FileRandomAccess.h"

namespace dw {

PictureStatus ReadFileBytes(const std::filesystem::path& file, std::uintmax_t limit,
                            std::vector<std::uint8_t>& bytes) {
  FileRandomAccess source;
  if (!source.Open(file)) return kPictureUnreadable;
  if (source.Size() > limit) return kPictureTooLarge;
  bytes.resize(static_cast<std::size_t>(source.Size()));
  // If the file shrank after Open this fails, and `bytes` keeps its full size.
  return source.ReadAt(0, bytes.data(), bytes.size()) ? kPictureOk : kPictureUnreadable;
}

}  // namespace dw
