/*
 * Inserts a generated run of frames one by one, advancing the index so that each frame can build
 * on those just placed before it.
 */
#include "shell/InsertMadeFrames.h"

#include "core/ReduceToDeviceLevels.h"

namespace dw {

int InsertMadeFrames(OutputFrames& frames, int at, const std::vector<MadeFrame>& made,
                     Dither dither) {
  if (at < 0 || at > frames.Count()) at = frames.Count();
  if (made.size() > static_cast<std::size_t>(frames.Room())) return at;
  for (const MadeFrame& frame : made) {
    if (frame.copyOf > 0) {
      // copyOf counts back from the current index: at 5, a copyOf of 2 copies frame 3, which may
      // itself come from this run.
      frames.Copy(at - frame.copyOf, at);
    } else {
      const Raster reference = frame.motion ? frames.DeviceFrameBefore(at) : Raster();
      frames.Insert(at, frame.picture,
                    ReduceToDeviceLevels(frame.picture, dither, reference,
                                         frame.motion.value_or(Motion())));
    }
    ++at;
  }
  return at;
}

}  // namespace dw
