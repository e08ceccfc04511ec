#pragma once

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

}  // namespace dw
