#include "cli/FirstInputFrame.h"

#include <utility>

#include "core/FileAccess.h"
#include "core/engine/TLead.h"
#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/decode/FfmpegLoader.h"

namespace dw::cli {

namespace {

// Frame 1 on one thread: frame threads would each decode a frame, and hold
// it, before the first comes out.
class FirstFrameSource : public DefaultFrameSource {
 public:
  int FfmpegLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                 int pages) override {
    return dw::FfmpegLoad(target, file, firstPage, pages, kFfmpegTimeLimit, 1);
  }
};

}  // namespace

FirstInputFrame ReadFirstInputFrame(const std::filesystem::path& file) {
  FirstInputFrame read;
  // Only regular files: a pipe or device would block the decoders.
  if (const FileAccess access = AccessOf(file); access != FileAccess::kReadable) {
    read.status = kInputUnreadable;
    read.cause = FileAccessText(access);
    return read;
  }
  FirstFrameSource decoder;
  // Counted before frame 1 is decoded: counting decodes the first frame
  // too, and the picture would lie in memory beside that decoder's frames.
  read.frames = decoder.CountInputFrames(file);
  TLead tested;
  read.status = DecodeFirstFrame(decoder, tested, file);
  // The store refuses a file that counts no frames.
  if (read.status == kInputOk && read.frames <= 0) read.status = kInputNoPicture;
  read.cause = InputStatusText(read.status);
  if (read.status != kInputOk) return read;
  read.picture = std::move(*tested.CurrentBitmap());
  read.delay = tested.BitmapDelay;
  return read;
}

}  // namespace dw::cli
