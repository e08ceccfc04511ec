#include "cli/InputFile.h"

#include <fstream>
#include <system_error>

namespace dw::cli {

int InputFile::Open(const std::filesystem::path& file) {
  store_.Clear();
  return Add(file);
}

int InputFile::Add(const std::filesystem::path& file) {
  std::error_code error;
  // Only regular files: a pipe or device would block the decoders.
  if (!std::filesystem::is_regular_file(file, error)) return kInputUnreadable;
  if (!std::ifstream(file, std::ios::binary)) return kInputUnreadable;
  // The last file added is the current source, so the new one follows it.
  if (const int status = store_.InsertAfter(file, 100); status != kInputOk) return status;
  // The first window is decoded now; without a picture in it the program's
  // decode test would refuse the file.
  return store_.CurrentControl()->HasBitmap() ? kInputOk : kInputNoPicture;
}

int InputFile::SourceDelay() const {
  const TFrameData* source = store_.Current();
  return source == nullptr ? 0 : source->control.BitmapDelay;
}

}  // namespace dw::cli
