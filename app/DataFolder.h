#pragma once

#include <filesystem>

namespace dw {

// The folder of the data shipped with `program`: "data" beside it when that
// folder exists (a build), else "share/dotwright" under the folder above it
// (an installation).
std::filesystem::path DataFolder(const std::filesystem::path& program);

}  // namespace dw
