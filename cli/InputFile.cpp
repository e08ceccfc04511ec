#include "cli/InputFile.h"

#include <optional>
#include <string>

#include "core/FileAccess.h"
#include "input/FileStamp.h"
#include "input/FirstFrame.h"
#include "input/TestedFrame.h"

namespace dw::cli {

int InputFile::Open(const std::filesystem::path& file) {
  store_.Clear();
  return Add(file);
}

int InputFile::Add(const std::filesystem::path& file) { return Add(file, true); }

int InputFile::AddForCourse(const std::filesystem::path& file) { return Add(file, false); }

int InputFile::Add(const std::filesystem::path& file, bool decodeWindow) {
  // Only regular files: a pipe or device would block the decoders.
  if (const FileAccess access = AccessOf(file); access != FileAccess::kReadable) {
    cause_ = FileAccessText(access);
    return kInputUnreadable;
  }
  // As the add button takes a file: the decode test names why a file gives
  // no picture, and the store's first window takes over its frame.
  const std::optional<FileStamp> stamp = StampOf(file);
  int status = DecodeFirstFrame(decoder_, tested_, file);
  if (status == kInputOk) {
    const std::optional<TestedFrame> tested = TestedFrameOf(tested_, stamp);
    // The last file added is the current source, so the new one follows it.
    const TestedFrame* first = tested ? &*tested : nullptr;
    status = decodeWindow ? store_.InsertAfter(file, 100, first) : store_.AppendCounted(file, first);
  }
  tested_.ClearBitmapList();
  // The decode test passes only with a picture; a window must hold one too.
  if (status == kInputOk && decodeWindow && !store_.CurrentControl()->HasBitmap()) {
    status = kInputNoPicture;
  }
  cause_ = InputStatusText(status);
  return status;
}

InputFile::Failure InputFile::FrameFailure(int number) {
  const TFrameData* source = store_.SourceOf(number);
  if (source == nullptr) return {kInputNoPicture, {}, "there are no input frames"};
  const std::filesystem::path file = source->fileName;
  if (source->OutOfMemory()) {
    return {kInputOutOfMemory, file, std::string(InputStatusText(kInputOutOfMemory))};
  }
  const int first = source->firstIndex + 1;
  // The file's first frame decoded when it was added. Damage runs to the
  // end of a file, as a cut does: the first frame that does not decode is
  // found in as many windows as halvings.
  int good = first;
  int bad = number;
  while (bad - good > 1) {
    const int middle = good + (bad - good) / 2;
    (frames_.Frame(middle).Empty() ? bad : good) = middle;
  }
  return {
      kInputNoPicture, file,
      "the file is damaged or cut short from its frame " + std::to_string(bad - first + 1) + " on"};
}

}  // namespace dw::cli
