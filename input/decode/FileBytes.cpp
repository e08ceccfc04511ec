#include "input/decode/FileBytes.h"

#include <cstdio>
#include <memory>

namespace dw {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::uintmax_t limit) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) return std::nullopt;
  if (std::fseek(in.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long size = std::ftell(in.get());
  if (size < 0 || static_cast<std::uintmax_t>(size) > limit) return std::nullopt;
  if (std::fseek(in.get(), 0, SEEK_SET) != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace dw
