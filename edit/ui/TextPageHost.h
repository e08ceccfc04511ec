#pragma once

#include "core/ColorLevels.h"
#include "core/CompressionPreview.h"
#include "core/CropArea.h"
#include "core/PanelProfile.h"
#include "core/ui/LeadView.h"
#include "edit/FrameRange.h"
#include "edit/OutputFrames.h"

namespace dw {

// The main window as the text page sees it: the output frames, the text
// area, the preview pane beside the pages, the frame strip, the status bar
// and the range dialog.
class TextPageHost {
 public:
  virtual OutputFrames& Frames() = 0;
  virtual CompressionPreviewer& Previewer() = 0;
  virtual const ColorLevels& PanelLevels() const = 0;
  virtual const PanelProfile& Panel() const = 0;
  // The text placement area, in pixels of the text pane.
  virtual CropArea& TextArea() = 0;
  virtual LeadView& PreviewPane() = 0;

  virtual void ShowAreaStatus(const CropArea& area) = 0;
  // Shows the frame the strip is at again (tbOutPreOnChange).
  virtual void RefreshFrameStrip() = 0;
  // The frames, their colour code or their history changed: the UNDO
  // buttons, the unsaved mark and the panel page follow.
  virtual void OutputChanged() = 0;
  // The frame strip's number field, 1-based.
  virtual int StripFrameNumber() const = 0;
  // The range dialog, proposing frames first..last.
  virtual FrameRangeChoice AskFrameRange(int first, int last) = 0;

 protected:
  ~TextPageHost() = default;
};

}  // namespace dw
