/*
 * Ties file extensions to the decoder, still reader, dialog group and MIME types that go with
 * them, in one table. Lookups go by the file's name alone and never open it. They walk the rows in
 * order and hand back a reference into the table, so callers share its rows instead of copying
 * them.
 */
#include "input/decode/InputKind.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "input/decode/BmpReader.h"
#include "input/decode/JpegReader.h"
#include "input/decode/PngReader.h"

namespace dw {

const std::vector<InputKindInfo>& InputKinds() {
  // Built once, on the first call, and const from then on, so references into it stay valid while
  // the program runs.
  static const std::vector<InputKindInfo> kinds{
      // The names JPEG files go by, all read by the one reader.
      {.kind = InputKind::kJpg,
       .extensions = {".jpg", ".jpeg", ".jpe", ".jfif"},
       .readStill = ReadJpeg,
       .frames = InputFrameCount::kOne,
       .probeName = "jpg",
       .group = InputDialogGroup::kStills,
       .mimeTypes = {"image/jpeg"}},
      {.kind = InputKind::kPng,
       .extensions = {".png"},
       .readStill = ReadPng,
       .frames = InputFrameCount::kOneAsked,
       .probeName = "png",
       .group = InputDialogGroup::kStills,
       .mimeTypes = {"image/png"}},
      {.kind = InputKind::kBmp,
       .extensions = {".bmp"},
       .readStill = ReadBmp,
       .frames = InputFrameCount::kOne,
       .probeName = "bmp",
       .group = InputDialogGroup::kStills,
       .mimeTypes = {"image/bmp"}},
      {.kind = InputKind::kAvi,
       .extensions = {".avi"},
       .readStill = nullptr,
       .frames = InputFrameCount::kMany,
       .probeName = "avi",
       .group = InputDialogGroup::kVideos,
       .mimeTypes = {"video/x-msvideo"}},
      {.kind = InputKind::kFfmpeg,
       .extensions = {},
       .listedExtensions = {".gif", ".tif", ".tiff", ".webp", ".mp4", ".m4v", ".mov", ".3gp",
                            ".mkv", ".webm", ".mpg", ".mpeg", ".mts", ".m2ts", ".wmv", ".flv",
                            ".ogv"},
       .readStill = nullptr,
       .frames = InputFrameCount::kMany,
       .probeName = "engine",
       .group = InputDialogGroup::kAnyFile,
       .mimeTypes = {"image/gif", "image/tiff", "image/webp", "video/mp4", "video/quicktime",
                     "video/x-matroska", "video/webm", "video/mpeg"}},
  };
  return kinds;
}

const InputKindInfo& InputKindInfoOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes of a non-ASCII name can be. "A.JPG" gives ".jpg".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::vector<InputKindInfo>& kinds = InputKinds();
  for (const InputKindInfo& info : kinds) {
    // Only `extensions` is searched, not `listedExtensions`: ".mp4" matches no row here and
    // reaches its kind through the fallback below.
    if (std::find(info.extensions.begin(), info.extensions.end(), extension) !=
        info.extensions.end()) {
      return info;
    }
  }
  // Relies on the catch-all row being last, so a new kind must be added before it.
  return kinds.back();
}

InputKind InputKindOf(const std::filesystem::path& file) { return InputKindInfoOf(file).kind; }

}  // namespace dw
