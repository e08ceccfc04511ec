#pragma once

#include <filesystem>

namespace dw {

// The decoder an input file goes to.
enum class InputKind { kBmp, kJpg, kPng, kAvi, kEngine };

// The kind by the file's extension, lower-cased and compared exactly: .bmp,
// .jpg (and JPEG's other names .jpeg, .jpe and .jfif), .png and .avi are the
// program's own decoders'; every other file (.gif, .tif, a name without an
// extension) is the engine loader's.
InputKind InputKindOf(const std::filesystem::path& file);

}  // namespace dw
