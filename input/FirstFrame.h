#pragma once

#include <filesystem>

#include "core/engine/TLead.h"
#include "input/FrameSource.h"

namespace dw {

// Decodes the first frame of `file` into `work`, whose pictures and delay
// go first:
// with the program's own decoders, else with FFmpeg's loader. Returns
// kInputOk, or the InputStatus naming why neither decoded it (see
// InputStatusOf): kInputTooLarge when the own decoder refused the file for a
// limit (FFmpeg's loader is not asked then), kInputUnreadable when FFmpeg's loader
// threw, kInputOutOfMemory when the picture did not fit in memory,
// kInputNoPicture when no picture came out. What else the own decoders
// throw passes on.
int DecodeFirstFrame(FrameSource& decoder, TLead& work, const std::filesystem::path& file);

}  // namespace dw
