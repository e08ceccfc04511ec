#pragma once

#include <filesystem>
#include <string_view>

namespace dw {

// The message catalog of `program`: its companion file ".MSG" when that
// exists, whatever the language, else the catalog of `language` shipped in
// the program's data folder, else the default language's one there, so that
// a freshly built or installed program speaks its language without a copy
// beside it.
std::filesystem::path CatalogPath(const std::filesystem::path& program,
                                  std::string_view language = {});

}  // namespace dw
