#pragma once

#include <filesystem>
#include <string>

namespace dw::test {

// Writes `file` with the ffmpeg command: `arguments` come between the
// command's quiet options and the output file, as a camera's or a TV
// recorder's file is made with its -f lavfi sources and encoders. False
// when the command fails.
bool FfmpegWrite(const std::string& arguments, const std::filesystem::path& file);

}  // namespace dw::test
