#include "input/decode/DecodeBlock.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <utility>

#include "input/decode/ReadAviFrames.h"
#include "input/decode/StillPicture.h"

namespace dw {

int DecodeBlock(TLead& target, const std::filesystem::path& file, int first, int count) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) || count <= 0) return 0;
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".avi") return ReadAviFrames(target, file, first, count);
  if (extension != ".bmp" && extension != ".jpg" && extension != ".png") return 0;
  // A picture that does not decode, a .png without the PNG signature among
  // them, is not decoded here rather than an empty picture.
  Raster picture = ReadStillPicture(file);
  if (picture.Empty()) return 0;
  target.ClearBitmapList();
  // Moved in, not copied: copying a photograph into fresh memory costs a
  // good part of decoding it.
  target.InsertBitmapListItem(-1, std::move(picture));
  return 1;
}

}  // namespace dw
