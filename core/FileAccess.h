#pragma once

#include <filesystem>
#include <string_view>

namespace dw {

// Whether a named file can be opened for reading, and if not, why.
enum class FileAccess {
  kReadable,
  kMissing,     // nothing of that name
  kLinkLoop,    // its symbolic links lead round in a loop
  kNotRegular,  // a folder, pipe or device
  kUnreadable,  // it cannot be opened for reading
};

// Found without waiting: a pipe is never opened.
FileAccess AccessOf(const std::filesystem::path& file);

// The cause behind a refused access, in plain English words.
std::string_view FileAccessText(FileAccess access);

}  // namespace dw
