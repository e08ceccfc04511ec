#pragma once

#include <filesystem>

#include "core/AtomicFile.h"
#include "core/engine/Raster.h"

namespace dw {

// Writes a picture (indexed ones through their palette) as an 8-bit RGB PNG.
// Returns false when the picture is empty or the file cannot be written;
// the file, or the link at its place, is then as it was. `sync` says who
// flushes the file to the disk (see AtomicFile).
bool WritePng(const Raster& picture, const std::filesystem::path& file,
              AtomicFile::Sync sync = AtomicFile::Sync::kOnCommit);

}  // namespace dw
