// The main window's side of the frame strip and the editing pages: the
// shared frames they work on, the colour track bars and the undo buttons.

#include "app/ui/Picmunit1.h"
#include "core/ui/ShowInPane.h"

namespace dw {

void TForm1::ConnectFrameEditing() {
  Panel11->SetHost(*this);
  Panel11->SetFollower(TabSheet4->tbPanel);
  TabSheet2->SetHost(*this);
  for (QSlider* bar : {tbRed, tbGreen, tbBlue}) {
    connect(bar, &QSlider::valueChanged, TabSheet2, &EffectsPage::tbColorOnChange);
  }
  connect(TabSheet2->abbUndo, &QToolButton::clicked, this, &TForm1::ExeUndo);
  connect(TabSheet3->abbUndo2, &QToolButton::clicked, this, &TForm1::ExeUndo);
}

// The strip is refreshed after the undo, so that it reads the frame lists as the step left them.
void TForm1::ExeUndo() {
  UndoControl.UndoLast(&LeadCLF, &LeadMNF);
  RefreshFrameStrip();
}

BackgroundColorCode TForm1::ColorTrackBarCode() const {
  return MakeBackgroundColorCode(tbRed->value(), tbGreen->value(), tbBlue->value());
}

// Each setValue that changes a bar emits valueChanged at once, so the handler could see a half-set
// colour. The flag marks that time, and a handler can ask for it through ColorTrackBarsGuarded.
void TForm1::SetColorTrackBars(BackgroundColorCode code) {
  const BackgroundColorFields fields = FieldsOf(code);
  colorTrackBarsGuard_ = true;
  tbBlue->setValue(fields.blue);
  tbGreen->setValue(fields.green);
  tbRed->setValue(fields.red);
  colorTrackBarsGuard_ = false;
}

LeadView& TForm1::TextPane() { return *TabSheet3->LeadFont; }

void TForm1::ClearPanes() {
  for (LeadView* pane :
       {LeadColor, LeadMono, TabSheet2->LeadEfColor, TabSheet2->LeadEfMono, TabSheet3->LeadFont}) {
    ShowInPane(Raster(), *pane);
  }
}

void TForm1::EndAreaEditing() {
  // click() is used instead of setChecked because it also emits clicked, so the button's own
  // handler runs. At most one of the two is clicked, the start button first.
  if (TabSheet1->abbCutS->isChecked()) {
    TabSheet1->abbCutS->click();
  } else if (TabSheet1->abbCutE->isChecked()) {
    TabSheet1->abbCutE->click();
  }
}

// Does its work only while the effects page is in front; RefreshPreviews does the same on whatever
// page is shown.
void TForm1::RefreshPagePreview() {
  if (pc->currentWidget() == TabSheet2) TabSheet2->EffectChange();
}

void TForm1::RefreshPreviews() { TabSheet2->EffectChange(); }

void TForm1::SelectFirstEffect() {
  if (TabSheet2->cbEffect->count() > 0) TabSheet2->cbEffect->setCurrentIndex(0);
}

// Calls the slider's handler directly, because setting the slider to the value it already has
// would emit no signal.
void TForm1::RefreshFrameStrip() { Panel11->tbOutPreOnChange(); }

int TForm1::StripPosition() const { return Panel11->tbOutPre->value(); }

}  // namespace dw
