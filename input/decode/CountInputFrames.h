#pragma once

#include <filesystem>

namespace dw {

// The number of frames an input file holds, by its kind: 1 for a BMP, JPEG
// or PNG picture (not decoded here), the AVI reader's count for an AVI, and
// FFmpeg's loader's for every other file or an AVI that count fails on.
// No count exceeds the file's size in bytes: a header may claim any number.
// Blanks around the name are ignored; 0 when the file is missing or no
// regular file, or no count comes out.
int CountInputFrames(const std::filesystem::path& file);

}  // namespace dw
