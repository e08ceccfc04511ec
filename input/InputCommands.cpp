/*
 * Orders chosen files, tests each one and links those that decode into the store, and takes
 * sources out again with the crop areas kept in step. In AddInputFiles a file passes from AddOrder
 * to a test decode in `work`, whose picture gives the zoom and is handed on to the store's insert.
 * Each insert makes the new source current, so the next file lands beside it; that is why the
 * order of adding depends on the position.
 */
#include "input/InputCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "input/FileStamp.h"
#include "input/FirstFrame.h"
#include "input/TestedFrame.h"

namespace dw {

namespace {

// Lowers A to Z only; the bytes of other letters pass unchanged, so multi-byte characters stay
// whole.
std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// Blanks and control characters off both ends.
std::filesystem::path Trimmed(const std::filesystem::path& file) {
  const std::string& name = file.native();
  // Without the cast, bytes above 127 would be negative where char is signed and count as blank.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(name.begin(), name.end(), blank);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), blank).base();
  // For a name of blanks alone `first` is the end and `last` the beginning, which gives an empty
  // path.
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

bool PathLess(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string& x = a.native();
  const std::string& y = b.native();
  if (const int folded = std::strcoll(Folded(x).c_str(), Folded(y).c_str()); folded != 0) {
    return folded < 0;
  }
  // Names equal but for case are collated as written, then compared by bytes, so only identical
  // names tie.
  if (const int cased = std::strcoll(x.c_str(), y.c_str()); cased != 0) return cased < 0;
  return x < y;
}

int SumInputFrames(FrameSource& decoder, const std::vector<std::filesystem::path>& files) {
  // Summed in 64 bits, so that the total is capped rather than overflowing.
  std::int64_t sum = 0;
  for (const auto& file : files) sum += decoder.CountInputFrames(file);
  return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

std::vector<std::filesystem::path> AddOrder(std::vector<std::filesystem::path> files,
                                            InsertPosition position) {
  std::sort(files.begin(), files.end(), PathLess);
  // Adding a, b, c before X takes c first: c X, then b c X, then a b c X.
  if (position == InsertPosition::kBefore) std::reverse(files.begin(), files.end());
  for (auto& file : files) file = Trimmed(file);
  return files;
}

std::vector<AddStep> AddInputFiles(TFrameControl& store, FrameSource& decoder, TLead& work,
                                   std::vector<std::filesystem::path> files,
                                   InsertPosition position, const AddedZoom& zoom,
                                   const std::function<void(const AddStep&)>& shown) {
  if (store.TotalFrames() == 0) position = InsertPosition::kAfter;
  std::vector<AddStep> steps;
  for (auto& file : AddOrder(std::move(files), position)) {
    AddStep step;
    step.file = file;
    // Stamped before the test decodes it: a file written meanwhile is not
    // taken for the one tested.
    const std::optional<FileStamp> stamp = StampOf(file);
    step.status = DecodeFirstFrame(decoder, work, file);
    if (step.status == kInputOk) {
      const std::optional<TestedFrame> tested = TestedFrameOf(work, stamp);
      // Points into `tested`, which outlives the insert; the source keeps its own copy.
      const TestedFrame* first = tested ? &*tested : nullptr;
      const SourceZoom shownAt =
          ZoomOfAddedFile(zoom, work.Bitmap().Width(), work.Bitmap().Height());
      step.status = position == InsertPosition::kAfter
                        ? store.InsertAfter(file, shownAt.zoom, first)
                        : store.InsertBefore(file, shownAt.zoom, first);
      // CurrentIndex is 0-based and SourceOf 1-based, hence the 1 added. After a failed insert the
      // current source is an earlier one, whose `fit` must stay.
      if (step.status == kInputOk) store.SourceOf(store.CurrentIndex() + 1)->fit = shownAt.fit;
    }
    // Asked again because the insert can refuse a file that passed the test.
    if (step.status == kInputOk) {
      step.inputFolder = file.parent_path();
      const TLead* control = store.CurrentControl();
      // A video of unknown rate keeps the interval: a timer of 0 ms would
      // play as fast as the frames decode and hold the event loop.
      if (control->BitmapListCount() > 1 && control->BitmapDelay > 0) {
        step.timerInterval = control->BitmapDelay;
      }
      step.totalFrames = store.TotalFrames();
      step.frameToShow = store.CurrentIndex() + 1;
      step.frames = store.Current()->frameCount;
    }
    // Called for skipped files too, and before the step is moved away.
    if (shown) shown(step);
    steps.push_back(std::move(step));
  }
  return steps;
}

int DeleteCurrentSource(TFrameControl& store, WindowAreas& areas) {
  const TFrameData* current = store.Current();
  if (current == nullptr) return 1;
  // Must come before the removal, which destroys the source `current` points to.
  FollowRemovedFrames(areas, current->firstIndex, current->frameCount);
  store.RemoveCurrent();
  return std::max(store.TotalFrames(), 1);
}

void DeleteAllSources(TFrameControl& store, WindowAreas& areas) {
  store.Clear();
  ClearArea(areas, CropArea::kStart);
  ClearArea(areas, CropArea::kEnd);
}

}  // namespace dw
