#include "input/decode/FileBytes.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "input/decode/PictureStatus.h"

namespace dw {

PictureStatus ReadFileBytes(const std::filesystem::path& file, std::uintmax_t limit,
                            std::vector<std::uint8_t>& bytes) {
  // A folder opens, and its end lies far past any limit.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return kPictureUnreadable;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) return kPictureUnreadable;
  if (std::fseek(in.get(), 0, SEEK_END) != 0) return kPictureUnreadable;
  const long size = std::ftell(in.get());
  if (size < 0) return kPictureUnreadable;
  if (static_cast<std::uintmax_t>(size) > limit) return kPictureTooLarge;
  if (std::fseek(in.get(), 0, SEEK_SET) != 0) return kPictureUnreadable;
  bytes.resize(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
    return kPictureUnreadable;
  }
  return kPictureOk;
}

}  // namespace dw
