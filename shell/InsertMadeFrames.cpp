#include "shell/InsertMadeFrames.h"

#include <optional>

#include "core/ReduceToDeviceLevels.h"
#include "core/RegionMotion.h"

namespace dw {

int InsertMadeFrames(OutputFrames& frames, int at, const std::vector<MadeFrame>& made,
                     Dither dither) {
  if (at < 0 || at > frames.Count()) at = frames.Count();
  if (made.size() > static_cast<std::size_t>(frames.Room())) return at;
  // The area of the new frame just before, while the frames go in one after the other.
  std::optional<Region> before;
  for (const MadeFrame& frame : made) {
    if (frame.copyOf > 0) {
      frames.Copy(at - frame.copyOf, at);
      before.reset();
    } else {
      const Motion motion =
          before && frame.area ? MotionBetweenRegions(*before, *frame.area, frame.picture.Width(),
                                                      frame.picture.Height())
                               : Motion();
      frames.Insert(at, frame.picture,
                    ReduceToDeviceLevels(frame.picture, dither, frames.DeviceFrameBefore(at),
                                         motion));
      before = frame.area;
    }
    ++at;
  }
  return at;
}

}  // namespace dw
