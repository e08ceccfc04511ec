#pragma once

#include <filesystem>
#include <string_view>

#include "core/engine/Raster.h"
#include "input/InputStatus.h"

namespace dw::cli {

// Frame 1 of an input file as the add command's decode test decodes it, and
// the count of frames its header and index give: what adding the file to a
// store finds, without the window of frames that adding it decodes.
struct FirstInputFrame {
  // kInputOk, or the status adding the file gives, with its cause.
  int status = kInputOk;
  std::string_view cause;
  int frames = 0;
  // Frame 1 as it shows.
  Raster picture;
  // The per-frame delay the decoders set on frame 1, in milliseconds; 0
  // when none was set.
  int delay = 0;
};

FirstInputFrame ReadFirstInputFrame(const std::filesystem::path& file);

}  // namespace dw::cli
