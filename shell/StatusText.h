#pragma once

#include <string>

#include "core/CropArea.h"

namespace dw {

// Panel dots per pixel of the text view LeadFont, in each direction. The
// text area is kept in view pixels but shown, placed and burnt in dots.
struct TextViewScale {
  float x = 0.0F;
  float y = 0.0F;
};

// panelWidth x panelHeight: the frame size in dots; viewWidth x viewHeight:
// the text view's size in pixels. A view without size gives a scale of 0.
TextViewScale MakeTextViewScale(int panelWidth, int panelHeight, int viewWidth, int viewHeight);

// A text for one panel of the status bar.
struct StatusPanelText {
  int panel = 0;
  std::string text;
};

// The status-bar line of an area: "Start 1:(0,0)-(159,53)" for the start
// area in panel 0, "End ..." for the end area in panel 1, and for any other
// kind "Font :(l,t)-(r,b)" in panel 2 with the corners converted to dots by
// `scale` (each product truncated toward zero).
StatusPanelText AreaStatusText(const CropArea& area, const TextViewScale& scale);

}  // namespace dw
