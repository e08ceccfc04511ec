#pragma once

#include <filesystem>
#include <string_view>

#include "input/InputStatus.h"

namespace dw::cli {

// An input file as the add command's decode test finds it: frame 1 alone,
// and the count of frames its header and index give, without the store's
// window of frames that adding it decodes.
struct InputProbe {
  // kInputOk, or the status adding the file gives, with its cause.
  int status = kInputOk;
  std::string_view cause;
  int frames = 0;
  // Frame 1's size as it shows.
  int width = 0;
  int height = 0;
  // The per-frame delay the decoders set on frame 1, in milliseconds; 0
  // when none was set.
  int delay = 0;
};

InputProbe ProbeInput(const std::filesystem::path& file);

}  // namespace dw::cli
