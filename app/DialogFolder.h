#pragma once

#include <filesystem>

namespace dw {

// The folder a file dialog starts in: `lastUsed`, the folder last used for
// its kind, unless that is empty, no longer a folder, or the program's
// `dataFolder` or inside it (which the first start's settings name); then
// `home`.
std::filesystem::path DialogStartFolder(const std::filesystem::path& lastUsed,
                                        const std::filesystem::path& dataFolder,
                                        const std::filesystem::path& home);

}  // namespace dw
