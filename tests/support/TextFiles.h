#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace dw::test {

void WriteText(const std::filesystem::path& path, const std::string& text);
// The file's bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);
// Names of the entries of `folder`.
std::set<std::string> FilesIn(const std::filesystem::path& folder);

}  // namespace dw::test
