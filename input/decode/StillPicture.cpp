#include "input/decode/StillPicture.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "input/decode/BmpReader.h"
#include "input/decode/JpegReader.h"
#include "input/decode/PngReader.h"

namespace dw {

Raster ReadStillPicture(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".bmp") return ReadBmp(file);
  if (extension == ".jpg") return ReadJpeg(file);
  if (extension == ".png") return ReadPng(file);
  return {};
}

}  // namespace dw
