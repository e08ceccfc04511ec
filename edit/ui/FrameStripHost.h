#pragma once

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/CompressionPreview.h"
#include "core/ui/LeadView.h"
#include "edit/OutputFrames.h"

namespace dw {

// The main window as the frame strip sees it: the output frames, the panes
// that show the current one, and the few calls the strip makes across
// pages.
class FrameStripHost {
 public:
  virtual OutputFrames& Frames() = 0;
  virtual CompressionPreviewer& Previewer() = 0;
  virtual const ColorLevels& PanelLevels() const = 0;
  // Moves the colour track bars to `code` without running their handler.
  virtual void SetColorTrackBars(BackgroundColorCode code) = 0;

  // The current frame's source and preview panes.
  virtual LeadView& SourcePane() = 0;
  virtual LeadView& PreviewPane() = 0;
  // Blanks those two, the effect panes and the text pane.
  virtual void ClearPanes() = 0;

  virtual void SetControlState(int code) = 0;
  // The box of a generation refused at the frame limit.
  virtual void ShowFrameLimitError() = 0;
  // Ends editing of a crop area whose button is down (start first).
  virtual void EndAreaEditing() = 0;
  // Shows the crop area being edited again, its outline and its preview.
  virtual void ShowEditedAreaAgain() = 0;
  // Redraws the preview of the page that is showing, if it has one.
  virtual void RefreshPagePreview() = 0;
  // Redraws the effect and the text previews.
  virtual void RefreshPreviews() = 0;
  // The effect list back at its first item, without running its handler.
  virtual void SelectFirstEffect() = 0;
  // The frames, their colour code or their history changed: the UNDO
  // buttons, the unsaved mark and the panel page follow.
  virtual void OutputChanged() = 0;

 protected:
  ~FrameStripHost() = default;
};

}  // namespace dw
