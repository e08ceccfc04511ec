// The text preview over the current device frame, its font size and
// decoration entries, and placing the text with the mouse.

#include <QComboBox>
#include <QLabel>

#include "core/ApplyBackgroundColor.h"
#include "core/AreaGeometry.h"
#include "core/ui/LeadView.h"
#include "core/ui/ShowInPane.h"
#include "edit/BurnText.h"
#include "edit/ui/TextPage.h"

namespace dw {

TextViewScale TextPage::Scale() const {
  const PanelProfile& panel = host_->Panel();
  return MakeTextViewScale(panel.Width, panel.Height, LeadFont->width(), LeadFont->height());
}

void TextPage::RenderText() { rendered_ = dw::RenderText(ChosenText(), glyphs_); }

void TextPage::DrawFont() {
  if (host_ == nullptr) return;
  const OutputFrames& output = host_->Frames();
  if (output.Count() == 0) {
    if (LeadFont->Lead().HasBitmap()) ShowInPane(Raster(), *LeadFont);
    return;
  }
  RenderText();
  CropArea& area = host_->TextArea();
  Raster shown =
      ApplyBackgroundColor(BurnText(output.Device().Bitmap(), rendered_, TextDot(area, Scale())),
                           host_->PanelLevels(), output.ColorCode());
  // An animation is shown as it looks after compression into its budget.
  if (output.Count() > 1) shown = host_->Previewer().Preview(shown, 1).picture;
  ShowInPane(shown, *LeadFont);
  area = FitTextArea(area, rendered_.text.Width(), rendered_.text.Height(), Scale());
  host_->ShowAreaStatus(area);
}

// The field itself sets the up-down and reverts an unusable entry on
// leaving; the rendered size is always the up-down's.
void TextPage::FontSizeChange() { DrawFont(); }

void TextPage::cbFEffectChange() {
  const int decoration = cbFEffect->currentIndex();
  // Only the outline and the shadow take the decoration colour.
  const bool coloured = decoration == kTextOutline || decoration == kTextShadow;
  cbFontB->setVisible(coloured);
  Label18->setVisible(coloured);
  DrawFont();
}

void TextPage::LFontMDown(Qt::MouseButton /*button*/, int x, int y) {
  mouse_.down = true;
  mouse_.x = x;
  mouse_.y = y;
}

void TextPage::LFontMUp(Qt::MouseButton /*button*/, int /*x*/, int /*y*/) { mouse_.down = false; }

void TextPage::LFontMMove(Qt::MouseButtons /*buttons*/, int x, int y) {
  if (host_ == nullptr) return;
  CropArea& area = host_->TextArea();
  if (!mouse_.down || !mouse_.moveCursor) {
    const ShownPicture pane{0, 0, LeadFont->width(), LeadFont->height()};
    const bool over = HitTestArea(area, pane, x, y) != AreaHit::kOutside;
    if (over != mouse_.moveCursor) {
      LeadFont->setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
      mouse_.moveCursor = over;
    }
    return;
  }
  const int dx = x - mouse_.x;
  const int dy = y - mouse_.y;
  const std::optional<CropArea> moved =
      DragTextArea(area, dx, dy, LeadFont->width(), LeadFont->height());
  if (!moved) return;
  area = *moved;
  DrawFont();
  // A refused step is not made up later: the pointer's place is taken
  // whether or not the text followed it.
  if (dx != 0) mouse_.x = x;
  if (dy != 0) mouse_.y = y;
}

}  // namespace dw
