#include "shell/Getmes.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>

#include "core/FileByteSource.h"

namespace dw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Converts `bytes` from the encoding `from` to UTF-8. Each byte at which no
// valid character starts, including a character cut off by the end, becomes
// one U+FFFD.
std::string ConvertToUtf8(std::string_view bytes, const char* from) {
  const iconv_t converter = iconv_open("UTF-8", from);
  // glibc always has both converters; without one there is no text to read.
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  // iconv takes a non-const input pointer but does not write through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char block[4096];
  while (inLeft > 0) {
    char* out = block;
    std::size_t outLeft = sizeof block;
    const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    text.append(block, static_cast<std::size_t>(out - block));
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    text += kReplacement;
    ++in;
    --inLeft;
  }
  iconv_close(converter);
  return text;
}

// The whole file, or nothing when it cannot be read or is too large to be a
// catalog.
std::string ReadFileBytes(const std::filesystem::path& path) {
  FileByteSource file;
  if (!file.Open(path)) return {};
  const std::optional<std::uint64_t> size = file.Size();
  if (!size || *size > IniFile::kMaxFileSize) return {};
  std::string bytes(static_cast<std::size_t>(*size), '\0');
  const std::size_t got = file.Read(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  bytes.resize(got);
  return bytes;
}

// The entry number that a key of a numbered section names: the key is the
// number in decimal without leading zeros.
std::optional<int> EntryNumber(std::string_view key) {
  if (key.empty() || key.front() < '0' || key.front() > '9') return std::nullopt;
  if (key.size() > 1 && key.front() == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return number;
}

}  // namespace

std::string DecodeCatalogText(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) {
    return ConvertToUtf8(bytes.substr(kByteOrderMark.size()), "UTF-8");
  }
  return ConvertToUtf8(bytes, "CP932");
}

MessageCatalog::MessageCatalog(std::string_view bytes) : ini_(DecodeCatalogText(bytes)) {}

MessageCatalog MessageCatalog::Load(const std::filesystem::path& path) {
  return MessageCatalog(ReadFileBytes(path));
}

std::string MessageCatalog::Text(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  return ini_.ReadString(section, key, fallback);
}

std::vector<std::string> MessageCatalog::Items(std::string_view section, int limit) const {
  const int count = std::min(ini_.ReadInteger(section, "Items", 0), limit);
  if (count <= 0) return {};
  // Only the entries present are looked up, so a count far above them costs
  // no more than the list itself.
  std::vector<std::string> items(static_cast<std::size_t>(count));
  for (const std::string& key : ini_.Keys(section)) {
    const std::optional<int> entry = EntryNumber(key);
    if (entry && *entry < count) {
      items[static_cast<std::size_t>(*entry)] = ini_.ReadString(section, key, "");
    }
  }
  return items;
}

std::string ReadCatalogText(const std::filesystem::path& path, std::string_view section,
                            std::string_view key, std::string_view fallback) {
  return MessageCatalog::Load(path).Text(section, key, fallback);
}

}  // namespace dw
