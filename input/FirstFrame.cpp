#include "input/FirstFrame.h"

#include <exception>
#include <new>

#include "input/InputStatus.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/LimitRefusal.h"

namespace dw {

int DecodeFirstFrame(FrameSource& decoder, TLead& work, const std::filesystem::path& file) {
  // A picture or delay left from an earlier file must not pass for this
  // one's.
  work.ClearBitmapList();
  work.BitmapDelay = 0;
  int status = kInputOk;
  try {
    const DecodedBlock own = decoder.DecodeBlock(work, file, 0, 1);
    // A file refused for a limit is not handed to a decoder without it.
    if (RefusedForLimit(own)) return RefusedForTime(own) ? kInputTimedOut : kInputTooLarge;
    if (own.frames == 0) {
      try {
        status = InputStatusOf(own, decoder.FfmpegLoad(work, file, 1, 1));
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception&) {
        status = kInputUnreadable;
      }
    }
  } catch (const std::bad_alloc&) {
    work.ClearBitmapList();
    return kInputOutOfMemory;
  }
  if (status == kInputOk && work.BitmapListCount() == 0) status = kInputNoPicture;
  return status;
}

}  // namespace dw
