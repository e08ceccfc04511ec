/*
 * Holds an INI file as its plain text and edits that text in place, so comments, blank lines and
 * the order of lines survive a change. LineAt sorts one line into a kind with offsets, FindSection
 * goes through the header offsets in headers_ to a section's body, and ScanSection walks that body
 * up to the next header. The reading and writing methods build on these three. Each edit must also
 * move the offsets in headers_, which ShiftHeaders does. Changes reach the disk only through Save.
 */
#include "core/IniFile.h"

#include <charconv>
#include <unordered_set>

#include "core/AtomicFile.h"
#include "core/FileByteSource.h"

namespace dw {

namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Folds A to Z only, whatever the locale; other bytes must match exactly.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = Fold(c);
  return folded;
}

// Narrows [begin, end) of `text` to its part without surrounding blanks.
void Trim(std::string_view text, std::size_t& begin, std::size_t& end) {
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
}

// Whether the last line, not counting a final line end, holds only blanks.
bool EndsWithBlankLine(std::string_view text) {
  // "a\n\n" loses one line feed and has nothing after the other, so it ends with a blank line;
  // "a\n" leaves "a" and does not.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  const std::size_t lastBreak = text.rfind('\n');
  if (lastBreak != npos) text.remove_prefix(lastBreak + 1);
  for (const char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != npos; }

bool HasOuterBlank(std::string_view name) {
  return !name.empty() && (IsBlank(name.front()) || IsBlank(name.back()));
}

// Refuses names that LineAt would not give back: a ']' would end the name early and outer blanks
// would be trimmed away.
bool StorableSection(std::string_view name) {
  return !name.empty() && !HasLineBreak(name) && !HasOuterBlank(name) && name.find(']') == npos;
}

// An '=' would cut the name short, and a leading '[', ';' or '#' would turn the line into a header
// or a comment.
bool StorableKey(std::string_view name) {
  return !name.empty() && !HasLineBreak(name) && !HasOuterBlank(name) && name.find('=') == npos &&
         name.front() != '[' && name.front() != ';' && name.front() != '#';
}

}  // namespace

// One line of the text, as offsets into it.
struct IniFile::Line {
  // kOther covers comments and lines that are neither header nor key; they stay in the text but
  // are never matched.
  enum class Kind { kOther, kBlank, kSection, kKey };

  Kind kind = Kind::kOther;
  // Where the next line begins.
  std::size_t next = 0;
  // The section's or the key's name.
  std::size_t nameBegin = 0;
  std::size_t nameEnd = 0;
  // A key's value; an empty value lies just after the '='.
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
};

// What a section holds of one key, and where a new key would go.
struct IniFile::SectionScan {
  // key has meaning only when found is true, and its offsets hold only until text_ changes.
  bool found = false;
  Line key;
  // Just after the section's last line that is not blank.
  std::size_t insertAt = 0;
};

IniFile::IniFile(std::string_view text) : text_(text) {
  // The first line end decides which one inserted lines get, even if later lines differ.
  const std::size_t lineFeed = text_.find('\n');
  if (lineFeed != npos && lineFeed > 0 && text_[lineFeed - 1] == '\r') lineEnd_ = "\r\n";
  for (std::size_t at = 0; at < text_.size();) {
    const Line line = LineAt(at);
    if (line.kind == Line::Kind::kSection) headers_.push_back(at);
    at = line.next;
  }
}

// Returns 0 on success, 1 when the file cannot be opened, 2 when it has no size or is above
// kMaxFileSize, and 3 when fewer bytes arrive than the size promised. The object is reset first,
// so a failed load does not keep the old text.
int IniFile::Load(const std::filesystem::path& path) {
  *this = IniFile();
  FileByteSource source;
  if (!source.Open(path)) return 1;
  const auto size = source.Size();
  // The limit is checked before the buffer is allocated, so a huge file costs no memory.
  if (!size || *size > kMaxFileSize) return 2;
  std::string text(static_cast<std::size_t>(*size), '\0');
  if (source.Read(reinterpret_cast<std::uint8_t*>(text.data()), text.size()) != text.size()) {
    return 3;
  }
  *this = IniFile(text);
  return 0;
}

// Returns 0, 1 when the file cannot be opened, or 3 when writing or committing fails. Commit runs
// only after every byte was written.
int IniFile::Save(const std::filesystem::path& path) const {
  AtomicFile file;
  if (!file.Open(path)) return 1;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data());
  if (file.Write(bytes, text_.size()) != text_.size() || !file.Commit()) return 3;
  return 0;
}

// Expects begin at the start of a line and before the end of the text. next then lies beyond
// begin, which is what lets the callers' loops end.
IniFile::Line IniFile::LineAt(std::size_t begin) const {
  const std::string_view text = text_;
  Line line;
  const std::size_t lineFeed = text.find('\n', begin);
  line.next = lineFeed == npos ? text.size() : lineFeed + 1;
  // Blanks include the carriage return of a CR LF line end.
  std::size_t first = begin;
  std::size_t last = lineFeed == npos ? text.size() : lineFeed;
  Trim(text, first, last);
  if (first == last) {
    line.kind = Line::Kind::kBlank;
    return line;
  }
  const char lead = text[first];
  if (lead == ';' || lead == '#') return line;
  if (lead == '[') {
    // Cutting the view at last keeps the search inside this line, while the offsets still count
    // from the start of the text. What follows the ']' is ignored.
    const std::size_t close = text.substr(0, last).find(']', first);
    if (close == npos) return line;
    line.kind = Line::Kind::kSection;
    line.nameBegin = first + 1;
    line.nameEnd = close;
    Trim(text, line.nameBegin, line.nameEnd);
    return line;
  }
  // The first '=' splits the line, so "a=b=c" is key a with value "b=c".
  const std::size_t equals = text.substr(0, last).find('=', first);
  if (equals == npos) return line;
  line.nameBegin = first;
  line.nameEnd = equals;
  Trim(text, line.nameBegin, line.nameEnd);
  if (line.nameBegin == line.nameEnd) return line;
  line.kind = Line::Kind::kKey;
  line.valueBegin = equals + 1;
  line.valueEnd = last;
  Trim(text, line.valueBegin, line.valueEnd);
  return line;
}

// Returns where the section's body begins, which is the text's size when the header is the last
// line. Of several sections with the same name the first is used.
std::size_t IniFile::FindSection(std::string_view section) const {
  const std::string_view text = text_;
  for (const std::size_t header : headers_) {
    const Line line = LineAt(header);
    if (SameName(text.substr(line.nameBegin, line.nameEnd - line.nameBegin), section)) {
      return line.next;
    }
  }
  return npos;
}

IniFile::SectionScan IniFile::ScanSection(std::size_t body, std::string_view key) const {
  const std::string_view text = text_;
  SectionScan scan;
  scan.insertAt = body;
  for (std::size_t at = body; at < text.size();) {
    const Line line = LineAt(at);
    if (line.kind == Line::Kind::kSection) break;
    // In "[a]\nk=1\n\n[b]\n" the body of a starts at 4 and insertAt ends at 8, so a new key goes
    // before the blank line that separates the sections.
    if (line.kind != Line::Kind::kBlank) scan.insertAt = line.next;
    // The first of several equal keys counts, for reading and for writing.
    if (line.kind == Line::Kind::kKey && !scan.found &&
        SameName(text.substr(line.nameBegin, line.nameEnd - line.nameBegin), key)) {
      scan.found = true;
      scan.key = line;
    }
    at = line.next;
  }
  return scan;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const std::size_t body = FindSection(section);
  if (body == npos) return std::string(fallback);
  const SectionScan scan = ScanSection(body, key);
  if (!scan.found) return std::string(fallback);
  return text_.substr(scan.key.valueBegin, scan.key.valueEnd - scan.key.valueBegin);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  // A missing key reads as an empty string, which from_chars rejects, so it ends in the fallback
  // like a malformed value.
  const std::string value = ReadString(section, key, "");
  const char* first = value.data();
  const char* last = value.data() + value.size();
  // from_chars takes a minus but no plus sign.
  if (value.size() > 1 && value[0] == '+' && value[1] != '-') ++first;
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // Numbers beyond 32 bits set error, and trailing characters as in "12x" leave end short of last;
  // both give the fallback.
  if (error != std::errc() || end != last) return fallback;
  return number;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // Any number but 0 is true. Words such as "yes" are not numbers and give the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const std::size_t body = FindSection(section);
  if (body == npos) return keys;
  std::unordered_set<std::string> seen;
  for (std::size_t at = body; at < text_.size();) {
    const Line line = LineAt(at);
    if (line.kind == Line::Kind::kSection) break;
    if (line.kind == Line::Kind::kKey) {
      std::string name = text_.substr(line.nameBegin, line.nameEnd - line.nameBegin);
      // The folded name decides what is a duplicate, but the first spelling is listed: "Key"
      // followed by "KEY" gives "Key" once.
      if (seen.insert(Folded(name)).second) keys.push_back(std::move(name));
    }
    at = line.next;
  }
  return keys;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Everything is checked before the text is touched, so a refusal changes nothing.
  if (!StorableSection(section) || !StorableKey(key) || HasLineBreak(value)) return false;
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  const std::size_t body = FindSection(section);
  if (body == npos) {
    // A blank line keeps the new section apart from the one before it.
    if (!text_.empty() && !EndsWithBlankLine(text_)) InsertLine(text_.size(), "");
    // InsertLine runs before push_back, so the new offset is not shifted by its own insertion.
    // Appending at the end keeps headers_ in text order.
    headers_.push_back(InsertLine(text_.size(), "[" + std::string(section) + "]"));
    InsertLine(text_.size(), keyLine);
    return true;
  }
  const SectionScan scan = ScanSection(body, key);
  if (!scan.found) {
    InsertLine(scan.insertAt, keyLine);
  } else {
    const std::size_t oldSize = scan.key.valueEnd - scan.key.valueBegin;
    text_.replace(scan.key.valueBegin, oldSize, value);
    // The difference is unsigned and may wrap: from 5 characters to 2 it is 3 below zero, and
    // adding it still moves the later headers back by 3.
    ShiftHeaders(scan.key.valueBegin, value.size() - oldSize);
  }
  return true;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

// Returns where the line itself begins, which is past at when a line end had to be added first.
std::size_t IniFile::InsertLine(std::size_t at, std::string_view line) {
  std::string inserted;
  // A last line without a line end must be closed first, or the new line would be joined to it.
  if (at > 0 && text_[at - 1] != '\n') inserted = lineEnd_;
  const std::size_t lineBegin = at + inserted.size();
  inserted.append(line);
  inserted.append(lineEnd_);
  text_.insert(at, inserted);
  ShiftHeaders(at, inserted.size());
  return lineBegin;
}

void IniFile::ShiftHeaders(std::size_t from, std::size_t delta) {
  for (std::size_t& header : headers_) {
    // A header exactly at the insertion point moves too: in "[a]\n[b]\n", inserting "k=1\n" at 4
    // pushes [b] from 4 to 8.
    if (header >= from) header += delta;
  }
}

}  // namespace dw
