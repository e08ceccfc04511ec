/*
 * Writes, reads and lists files for tests, in binary mode so that line ends pass through
 * unchanged. WriteText replaces an existing file.
 */
#include "tests/support/TextFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace dw::test {

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Subfolders are listed by name too, but not entered.
    names.insert(entry.path().filename());
  }
  return names;
}

}  // namespace dw::test
