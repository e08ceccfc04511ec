#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/PanelProfile.h"
#include "core/WindowAreas.h"
#include "core/engine/Raster.h"
#include "input/FrameSource.h"
#include "input/Framectl.h"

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
  // The picture dialog, in the input folder: the files chosen, or nothing.
  virtual std::optional<std::vector<std::filesystem::path>> ChoosePictures() = 0;
  // The insertion-position dialog for `count` new frames: its result.
  virtual int AskInsertPosition(int count) = 0;
  virtual void ShowStatusError(int status) = 0;
  // The folder the picture dialog starts in next time.
  virtual void SetInputFolder(const std::filesystem::path& folder) = 0;
  // The delete button's hint names the input file shown.
  virtual void ShowInputFileHint(const std::filesystem::path& file) = 0;

 protected:
  ~InputPageHost() = default;
};

}  // namespace dw
