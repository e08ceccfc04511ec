/*
 * Puts the bevel and colours on top of what QLabel already has, its frame and its palette, so the
 * label does all the painting.
 */
#include "core/ui/CaptionPanel.h"

namespace dw {

CaptionPanel::CaptionPanel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  SetBevel(Bevel::kRaised);
}

void CaptionPanel::SetBevel(Bevel bevel) {
  switch (bevel) {
    case Bevel::kNone:
      setFrameStyle(QFrame::NoFrame);
      break;
    case Bevel::kRaised:
      setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case Bevel::kLowered:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
  setLineWidth(1);
}

void CaptionPanel::SetColor(const QColor& colour) {
  // Changing a copy of the current palette keeps the colour the other setter stored.
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  // Without this a child widget leaves its Window colour unpainted.
  setAutoFillBackground(true);
}

void CaptionPanel::SetTextColor(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

}  // namespace dw
