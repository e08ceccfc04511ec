#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/PanelProfile.h"
#include "core/WindowAreas.h"
#include "core/engine/Raster.h"
#include "input/FrameSource.h"
#include "input/Framectl.h"
#include "input/Picmcut.h"

namespace dw {

// The main window as the input page sees it: the input store with its
// decoders and the areas it shares, the control state, and the questions
// and boxes the window asks and shows.
class InputPageHost {
 public:
  virtual TFrameControl& InputStore() = 0;
  virtual FrameSource& Decoders() = 0;
  virtual WindowAreas& CropAreas() = 0;
  virtual const PanelProfile& Panel() const = 0;

  virtual void SetControlState(int code) = 0;
  // The area's line in its status bar panel.
  virtual void ShowAreaStatus(const CropArea& area) = 0;
  // An area cut to the panel's dots, in the source pane and, as the device
  // shows it, in the preview pane.
  virtual void ShowAreaPreview(const Raster& cut) = 0;
  // Asks whether the area of `kind` moves to the frame shown.
  virtual bool ConfirmAreaMove(int kind) = 0;
  // Before a generation of `frames` frames: the output frames' history is
  // cleared, and a generation beyond their limit is refused with its box.
  virtual bool RefuseGeneration(int frames) = 0;
  // The frames made go into the output frames at or after the current one
  // (asked when there are frames already); the strip shows the last one.
  virtual void InsertMadeFrames(const std::vector<MadeFrame>& frames) = 0;
  // The picture dialog, in the input folder: the files chosen, or nothing.
  virtual std::optional<std::vector<std::filesystem::path>> ChoosePictures() = 0;
  // The insertion-position dialog for `count` new frames: its result.
  virtual int AskInsertPosition(int count) = 0;
  // The status-error box for a file that was not added, naming the file and
  // why (an InputStatus).
  virtual void ShowInputError(const std::filesystem::path& file, int status) = 0;
  // The folder the picture dialog starts in next time.
  virtual void SetInputFolder(const std::filesystem::path& folder) = 0;
  // The delete button's hint names the input file shown.
  virtual void ShowInputFileHint(const std::filesystem::path& file) = 0;

 protected:
  ~InputPageHost() = default;
};

}  // namespace dw
