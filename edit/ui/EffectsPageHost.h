#pragma once

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/ui/LeadView.h"
#include "edit/OutputFrames.h"

namespace dw {

// The main window as the effects page sees it: the output frames, the
// colour track bars, the panes it tints and the frame strip.
class EffectsPageHost {
 public:
  virtual OutputFrames& Frames() = 0;
  virtual const ColorLevels& PanelLevels() const = 0;
  // The code the three colour track bars show now.
  virtual BackgroundColorCode ColorTrackBarCode() const = 0;
  // True while the program itself moves the colour track bars.
  virtual bool ColorTrackBarsGuarded() const = 0;
  // The preview pane beside the pages and the text pane.
  virtual LeadView& PreviewPane() = 0;
  virtual LeadView& TextPane() = 0;

  // Applying an effect to all frames is about to remove the dot page's
  // edits: true to go on (asked, or not asked again).
  virtual bool ConfirmDotEditsGo() = 0;

  virtual void SetControlState(int code) = 0;
  // Shows the frame the strip is at again (tbOutPreOnChange).
  virtual void RefreshFrameStrip() = 0;
  virtual int StripPosition() const = 0;
  // The frames, their colour code or their history changed: the UNDO
  // buttons, the unsaved mark and the panel page follow.
  virtual void OutputChanged() = 0;

 protected:
  ~EffectsPageHost() = default;
};

}  // namespace dw
