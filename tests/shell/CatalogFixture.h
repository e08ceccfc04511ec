#pragma once

#include <filesystem>
#include <string_view>

namespace dw::test {

// Writes `bytes` as the whole file.
void WriteCatalogFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dw::test
