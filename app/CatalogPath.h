#pragma once

#include <filesystem>

namespace dw {

// The message catalog of `program`: its companion file ".MSG" when that
// exists, else the catalog shipped in the program's data folder, so that a
// freshly built or installed program speaks its language without a copy
// beside it.
std::filesystem::path CatalogPath(const std::filesystem::path& program);

}  // namespace dw
