#pragma once

#include <filesystem>

#include "core/engine/Raster.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/InputStatus.h"

namespace dw::cli {

// One input file held in a store of its own, so that its frames decode as
// the input page decodes them: in windows of 100 frames, with the engine's
// loader for what the program's own decoders leave.
class InputFile {
 public:
  // kInputOk; kInputUnreadable when the file is missing or cannot be read;
  // kInputNoPicture when no frames can be counted in it or its first frames
  // do not decode.
  int Open(const std::filesystem::path& file);

  // CountInputFrames of the file.
  int FrameCount() const { return store_.TotalFrames(); }
  // Frame `number` (1-based); an empty picture when the number lies outside
  // the frames or that frame does not decode.
  Raster Frame(int number);
  // The per-frame delay the decoders set on the source's frames, in
  // milliseconds; 0 when none was set.
  int SourceDelay() const;

 private:
  DefaultFrameSource decoder_;
  TFrameControl store_{decoder_};
};

}  // namespace dw::cli
