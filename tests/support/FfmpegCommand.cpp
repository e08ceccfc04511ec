/*
 * Runs ffmpeg through the shell and reports success only when it exits with zero and the file
 * exists.
 */
#include "tests/support/FfmpegCommand.h"

#include <cstdlib>

namespace dw::test {

bool FfmpegWrite(const std::string& arguments, const std::filesystem::path& file) {
  const std::string command =
      "ffmpeg -nostdin -v error -y " + arguments + " '" + file.string() + "'";
  return std::system(command.c_str()) == 0 && std::filesystem::exists(file);
}

}  // namespace dw::test
