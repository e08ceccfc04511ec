#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// A settings text in INI form: "[Section]" lines, each followed by
// "Key=Value" lines. Section and key names compare without regard to ASCII
// case; names and values are trimmed of surrounding blanks. Lines starting
// with ';' or '#' are comments; lines before the first section and lines of
// no form are kept but never read.
//
// The text is held as it was read, so writing a key changes only that key's
// value (or adds one line) and every other byte stays: unknown keys,
// comments, other sections and line ends survive.
//
// Where a section or a key appears twice, the first one is read and written;
// the later ones are kept as they are.
//
// Load and Save return a status, 0 for success:
//   1  the file cannot be opened (Load), or created or replaced (Save)
//   2  the file is no regular file or is larger than kMaxFileSize (Load)
//   3  reading or writing stopped early
class IniFile {
 public:
  // Larger files are taken as empty without being read.
  static constexpr std::uint64_t kMaxFileSize = 16 * 1024 * 1024;

  IniFile() = default;
  // Takes `text` (UTF-8 or any other bytes) as the file's contents.
  explicit IniFile(std::string_view text);

  // Replaces the contents with the file's; after a failure the contents are
  // empty, so every read gives its default.
  int Load(const std::filesystem::path& path);
  // Replaces the file as a whole or not at all: after a failure the previous
  // file is exactly as it was.
  int Save(const std::filesystem::path& path) const;

  // The contents, with every write applied.
  const std::string& Text() const { return text_; }

  // The value under `key`, or `fallback` when the section or the key is
  // missing. A key with nothing after '=' gives the empty text.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // A decimal integer with an optional sign; `fallback` when the key is
  // missing or its value is anything else, or does not fit.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // An integer, non-zero meaning true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Names of the section's keys in file order, each once in its first
  // spelling; empty when the section is missing.
  std::vector<std::string> Keys(std::string_view section) const;

  // Sets the key's value in place, or adds the key at the end of its
  // section, or adds the section at the end of the file. False, with nothing
  // changed, when the names or the value cannot be stored on one line so as
  // to be read back: an empty name, a line break anywhere, blanks around a
  // name, ']' in a section name, '=' in a key or a key starting with '[',
  // ';' or '#'. Blanks around a value are not read back.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // Written as "1" or "0".
  bool WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  struct Line;
  struct SectionScan;

  Line LineAt(std::size_t begin) const;
  // Where the first section named `section` starts its body (the line after
  // its header); npos when there is none.
  std::size_t FindSection(std::string_view section) const;
  SectionScan ScanSection(std::size_t body, std::string_view key) const;
  // Inserts `line` and a line end at `at`, ending the line before it first
  // when that one has no line end; returns where `line` begins.
  std::size_t InsertLine(std::size_t at, std::string_view line);
  // Moves the section headers at or after `from` by `delta` bytes (modulo
  // the size type, so a shrinking edit moves them back).
  void ShiftHeaders(std::size_t from, std::size_t delta);

  std::string text_;
  // Where each section header line begins, in file order. Writes never turn
  // a line into a header or a header into another line, so shifting these
  // past each edit keeps them true.
  std::vector<std::size_t> headers_;
  // The line end of new lines: the file's own, "\n" for a file without one.
  std::string lineEnd_ = "\n";
};

}  // namespace dw
