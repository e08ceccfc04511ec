#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/InsertPosition.h"
#include "core/WindowAreas.h"
#include "core/engine/TLead.h"
#include "input/FrameSource.h"
#include "input/Framectl.h"
#include "input/InputStatus.h"
#include "input/ZoomList.h"

namespace dw {

// The frames of all chosen files, as the position dialog shows them; no
// more than an int holds.
int SumInputFrames(FrameSource& decoder, const std::vector<std::filesystem::path>& files);

// The user's order of names: as the locale collates them (LC_COLLATE)
// without regard to case; names that collate alike keep a fixed order.
bool PathLess(const std::filesystem::path& a, const std::filesystem::path& b);

// The files in the order they are added: sorted as the user's locale
// collates names (LC_COLLATE) without regard to case, the first one first when adding after the
// current source and the last one first when adding before it, so the store holds them sorted
// either way. Names are trimmed of blanks.
std::vector<std::filesystem::path> AddOrder(std::vector<std::filesystem::path> files,
                                            InsertPosition position);

// What the input page shows after one file of an add.
struct AddStep {
  std::filesystem::path file;
  // Non-zero: the file was skipped; show the status-error box.
  int status = 0;
  // For an added file: the folder to remember as the input folder.
  std::filesystem::path inputFolder;
  // For a video of known rate: the playback timer's new interval in
  // milliseconds.
  std::optional<int> timerInterval;
  // For an added file: the frame slider's range and the 1-based frame to show,
  // the first of the `frames` frames it added.
  int totalFrames = 0;
  int frameToShow = 0;
  int frames = 0;
};

// Adds the files to the store one after the other (abbIPClick once the
// dialogs are answered): DecodeFirstFrame in `work`, then an insert at the
// current source, whose first window takes over the tested frame while the
// file is unchanged; it is shown at the zoom `zoom` gives its first frame.
// A file without frames is refused with kInputNoPicture. The
// steps come in the order the files were taken; `shown` sees each one as
// soon as it is done, while its source is still the current one.
std::vector<AddStep> AddInputFiles(TFrameControl& store, FrameSource& decoder, TLead& work,
                                   std::vector<std::filesystem::path> files,
                                   InsertPosition position, const AddedZoom& zoom,
                                   const std::function<void(const AddStep&)>& shown = {});

// Deletes the current source (abbDelPicClick) and returns the frame slider's
// new range, 1 when no frame is left. The areas follow their pictures
// (FollowRemovedFrames): an area on a deleted frame is cleared.
int DeleteCurrentSource(TFrameControl& store, WindowAreas& areas);
// Deletes every source (abbInClrClick) and clears both areas.
void DeleteAllSources(TFrameControl& store, WindowAreas& areas);

}  // namespace dw
