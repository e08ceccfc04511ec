#include "input/decode/InputKind.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

namespace dw {

InputKind InputKindOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".bmp") return InputKind::kBmp;
  // The names JPEG files go by, all read by the one reader.
  for (const char* jpeg : {".jpg", ".jpeg", ".jpe", ".jfif"}) {
    if (extension == jpeg) return InputKind::kJpg;
  }
  if (extension == ".png") return InputKind::kPng;
  if (extension == ".avi") return InputKind::kAvi;
  return InputKind::kEngine;
}

}  // namespace dw
