#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/IniFile.h"

namespace dw {

// The bytes of a catalog file as UTF-8 text. Catalogs are Shift-JIS (code
// page 932); one that starts with the UTF-8 byte-order mark is UTF-8 and the
// mark is dropped. A byte that starts no valid character becomes U+FFFD and
// decoding goes on behind it.
std::string DecodeCatalogText(std::string_view bytes);

// The message catalog: an INI text of captions, hints, numbered lists and
// error texts. A missing, unreadable or empty file is a catalog without
// keys, in which every text reads as its default and every list is empty.
class MessageCatalog {
 public:
  // Numbered lists are read up to this many entries, whatever count they
  // claim, so that a damaged count costs neither time nor memory.
  static constexpr int kMaxItems = 1000;

  MessageCatalog() = default;
  // From the bytes of a catalog file.
  explicit MessageCatalog(std::string_view bytes);

  static MessageCatalog Load(const std::filesystem::path& path);

  // The value of `key` in `section`, `fallback` when either is missing.
  std::string Text(std::string_view section, std::string_view key,
                   std::string_view fallback = {}) const;
  // The [Caption] and [Hint] texts of a control, by the control's name;
  // empty when the catalog lacks it.
  std::string Caption(std::string_view control) const { return Text("Caption", control); }
  std::string Hint(std::string_view control) const { return Text("Hint", control); }

  // The numbered list of `section`: key Items gives the count (missing, not
  // a number or negative: none), entries are keys "0", "1", ... and a
  // missing entry reads as the empty text. At most `limit` entries are read.
  std::vector<std::string> Items(std::string_view section, int limit = kMaxItems) const;

  // The section's keys in file order; empty when the section is missing.
  std::vector<std::string> Keys(std::string_view section) const { return ini_.Keys(section); }

 private:
  IniFile ini_;
};

// Reads one value from the catalog file at `path` at the moment of use: the
// file is opened, read and closed again, so a changed file is seen at once.
std::string ReadCatalogText(const std::filesystem::path& path, std::string_view section,
                            std::string_view key, std::string_view fallback = {});

}  // namespace dw
