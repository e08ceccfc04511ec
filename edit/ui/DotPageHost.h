#pragma once

#include "core/ColorLevels.h"
#include "edit/OutputFrames.h"

namespace dw {

// The main window as the dot page sees it: the output frames and the frame
// strip that chooses the frame shown.
class DotPageHost {
 public:
  virtual OutputFrames& Frames() = 0;
  virtual const ColorLevels& PanelLevels() const = 0;
  // The strip's position, 1-based: the frame the page edits.
  virtual int StripPosition() const = 0;
  // Moves the strip to frame `position` (1-based); the page follows.
  virtual void ShowStripFrame(int position) = 0;
  // Shows the frame the strip is at again, in the panes and on the page.
  virtual void RefreshFrameStrip() = 0;
  // The frames or their history changed: the UNDO buttons, the unsaved
  // mark and the panel page follow.
  virtual void OutputChanged() = 0;

 protected:
  ~DotPageHost() = default;
};

}  // namespace dw
