/*
 * Puts a file name into a hint in one pass, so a "%f" inside the name stays.
 */
#include "shell/FileHint.h"

namespace dw {

std::string FileHint(std::string_view hint, std::string_view file) {
  std::string text(hint);
  if (const std::size_t at = text.find("%f"); at != std::string::npos) text.replace(at, 2, file);
  return text;
}

}  // namespace dw
