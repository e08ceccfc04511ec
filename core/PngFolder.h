#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/engine/Raster.h"

namespace dw {

// Statuses of writing a set of PNGs into a folder; 0 is success.
enum PngFolderStatus : int {
  kPngFolderOk = 0,
  kPngFolderNoFolder = 1,     // the name is taken by something other than a folder
  kPngFolderCannotMake = 2,   // the folder or its working folder cannot be created
  kPngFolderCannotWrite = 3,  // a picture cannot be written (a full disk, a limit)
  kPngFolderCannotPlace = 4,  // a written picture cannot be moved into the folder
};

// The cause behind a status, in plain English words.
std::string_view PngFolderStatusText(int status);

struct PngFolderResult {
  PngFolderStatus status = kPngFolderOk;
  // What failed: the folder, or the picture's place in it.
  std::filesystem::path failed;
};

// Writes `count` pictures, picture i made by `picture(i)` (asked for in
// order, each once) and named `name(i)`, into `folder` (created with its
// parents when missing), all or none: they are written into a hidden
// working folder first, beside a new folder or inside an existing one, and
// moved into place only when every one is complete: pictures of the same
// names are replaced, other files are never touched. After a failure to
// write, the working folder is gone and the folder holds what it held.
PngFolderResult WritePngFolder(const std::filesystem::path& folder, int count,
                               const std::function<Raster(int)>& picture,
                               const std::function<std::string(int)>& name);

}  // namespace dw
