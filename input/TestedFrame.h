#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/engine/Raster.h"
#include "core/engine/TLead.h"
#include "input/FileStamp.h"

namespace dw {

// Frame 1 of a file as the add command's decode test decoded it, with the
// file's stamp from before that decode, for the store to take over: a
// single-frame source's window is this picture, and a video's first window
// learns the picture size from it and, when it decodes frame by frame,
// takes it as its first frame.
struct TestedFrame {
  FileStamp stamp;
  std::shared_ptr<const Raster> picture;
  int delay = 0;
  std::vector<int> delays;
};

// What the decode test left in `work` for a file whose stamp before the
// test was `stamp`; none without a stamp or a picture.
std::optional<TestedFrame> TestedFrameOf(const TLead& work, const std::optional<FileStamp>& stamp);

}  // namespace dw
