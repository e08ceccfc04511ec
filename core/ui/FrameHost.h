#pragma once

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/engine/TLead.h"
#include "core/ui/LeadView.h"

namespace dw {

class CompressionPreviewer;
class TUndoControl;

// The main window as the frame strip and the editing pages see it: the
// output frames with their history and panes, and the few calls they make
// across pages.
class FrameHost {
 public:
  virtual ~FrameHost() = default;

  // LeadCLF, the colour frames, and LeadMNF, the same frames in device
  // levels: always of the same length.
  virtual TLead& ColourFrames() = 0;
  virtual TLead& DeviceFrames() = 0;
  virtual TUndoControl& UndoHistory() = 0;
  virtual CompressionPreviewer& Previewer() = 0;
  virtual const ColorLevels& PanelLevels() const = 0;

  // The stored background colour code, and the one the three colour track
  // bars show now.
  virtual BackgroundColorCode StoredColorCode() const = 0;
  virtual void StoreColorCode(BackgroundColorCode code) = 0;
  virtual BackgroundColorCode ColorTrackBarCode() const = 0;
  // Moves the colour track bars to `code` without running their handler.
  virtual void SetColorTrackBars(BackgroundColorCode code) = 0;
  // True while SetColorTrackBars moves them.
  virtual bool ColorTrackBarsGuarded() const = 0;

  // The current frame's source and preview panes, and the text pane.
  virtual LeadView& SourcePane() = 0;
  virtual LeadView& PreviewPane() = 0;
  virtual LeadView& TextPane() = 0;
  // Blanks those three and the effect panes.
  virtual void ClearPanes() = 0;

  virtual void SetControlState(int code) = 0;
  // Ends editing of a crop area whose button is down (start first).
  virtual void EndAreaEditing() = 0;
  // Redraws the preview of the page that is showing, if it has one.
  virtual void RefreshPagePreview() = 0;
  // Redraws the effect and the text previews.
  virtual void RefreshPreviews() = 0;
  // The effect list back at its first item, without running its handler.
  virtual void SelectFirstEffect() = 0;
  // Shows the frame the strip is at again (tbOutPreOnChange).
  virtual void RefreshFrameStrip() = 0;
  virtual int StripPosition() const = 0;
};

}  // namespace dw
