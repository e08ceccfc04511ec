#include "cli/InputProbe.h"

#include "core/FileAccess.h"
#include "core/engine/TLead.h"
#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/decode/EngineLoader.h"

namespace dw::cli {

namespace {

// Frame 1 on one thread: frame threads would each decode a frame, and hold
// it, before the first comes out.
class FirstFrameSource : public DefaultFrameSource {
 public:
  int EngineLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                 int pages) override {
    return dw::EngineLoad(target, file, firstPage, pages, kEngineTimeLimit, 1);
  }
};

}  // namespace

InputProbe ProbeInput(const std::filesystem::path& file) {
  InputProbe probe;
  // Only regular files: a pipe or device would block the decoders.
  if (const FileAccess access = AccessOf(file); access != FileAccess::kReadable) {
    probe.status = kInputUnreadable;
    probe.cause = FileAccessText(access);
    return probe;
  }
  FirstFrameSource decoder;
  TLead tested;
  probe.status = DecodeFirstFrame(decoder, tested, file);
  if (probe.status == kInputOk) {
    // The store refuses a file that counts no frames.
    probe.frames = decoder.CountInputFrames(file);
    if (probe.frames <= 0) probe.status = kInputNoPicture;
  }
  probe.cause = InputStatusText(probe.status);
  if (probe.status != kInputOk) return probe;
  probe.width = tested.Bitmap().Width();
  probe.height = tested.Bitmap().Height();
  probe.delay = tested.BitmapDelay;
  return probe;
}

}  // namespace dw::cli
