// Showing the input frames in the input view and browsing through them.

#include <algorithm>

#include "app/ui/Picmunit1.h"
#include "core/InputViewPlace.h"
#include "core/engine/Geometry.h"
#include "core/ui/Controls.h"
#include "shell/ControlState.h"
#include "shell/FileHint.h"
#include "shell/NumberField.h"

namespace dw {

// Browsing runs as a chain: buttons and timer move the slider, the slider's handler writes the
// number field, and the field's accepted signal shows the frame.
void TForm1::ConnectInputBrowsing() {
  InputPage& page = *TabSheet1;
  connect(abbInPic, &QToolButton::clicked, this, &TForm1::abbIPClick);
  connect(abbDelPic, &QToolButton::clicked, this, &TForm1::abbDelPicClick);
  connect(abbInClr, &QToolButton::clicked, this, &TForm1::abbInClrClick);
  connect(page.tbInFrame, &QSlider::valueChanged, this, &TForm1::tbInFrameOnChange);
  connect(page.FrmNo, &NumberField::accepted, this, &TForm1::frmNoOnChange);
  connect(page.abbInFrameTop, &QToolButton::clicked, this, &TForm1::abbInFrameTopClick);
  connect(page.abbInFrameBack, &QToolButton::clicked, this, &TForm1::abbInFrameBackClick);
  connect(page.abbInFrameNext, &QToolButton::clicked, this, &TForm1::abbInFrameNextClick);
  connect(page.abbInFrameEnd, &QToolButton::clicked, this, &TForm1::abbInFrameEndClick);
  connect(page.abbInFramePlay, &QToolButton::clicked, this, &TForm1::abbInFramePlayClick);
  connect(page.abbInFramePause, &QToolButton::clicked, this, &TForm1::abbInFramePauseClick);
  connect(page.abbInFrameStop, &QToolButton::clicked, this, &TForm1::abbInFrameStopClick);
  connect(page.TimerIn, &QTimer::timeout, this, &TForm1::timerInOnTimer);
  // activated is emitted for a user's choice only, so a scale selected by code does not come back
  // here as a new zoom.
  connect(page.cbScale, &QComboBox::activated, this, &TForm1::cbScaleOnChange);
}

// The zoom is kept per source. With `remember` the page's scale is stored in the frame's source;
// without it the source's stored zoom is put back on the page.
void TForm1::ShowInputFrame(bool remember) {
  InputPage& page = *TabSheet1;
  LeadView& view = *page.LeadIn;
  const int number = page.FrmNo->text().toInt();
  TFrameData* source = FrameControl.SourceOf(number);
  if (source == nullptr) return;
  if (remember) {
    source->zoom = page.ScaleValue();
  } else {
    page.SelectScale(source->zoom);
  }
  view.Lead().PaintZoomFactor = static_cast<float>(source->zoom);

  // The field counts frames from 1 and the store from 0, so number 5 selects index 4.
  const TLead* control = FrameControl.Select(number - 1);
  view.Lead().ClearBitmapList();
  view.Lead().SetBitmap(control->Bitmap());
  view.Refresh();

  const QWidget& frame = *page.PanelIn;
  // Computed after the zoom and the bitmap are set, since the place depends on the view's
  // resulting size. The view stays at the origin and Panel10 alone takes the left and top offset.
  const PixelRect place =
      InputViewPlace(ToPixels(view.Lead().DstWidth), ToPixels(view.Lead().DstHeight),
                     frame.width() - 2, frame.height() - 2);
  view.setGeometry(0, 0, place.width, place.height);
  page.Panel10->setGeometry(place.left, place.top, place.width, place.height);
}

void TForm1::frmNoOnChange() {
  InputPage& page = *TabSheet1;
  // With an empty store there is no current source to name in the tool tip below, so the view is
  // cleared and the rest skipped.
  if (FrameControl.TotalFrames() == 0) {
    page.LeadIn->Lead().ClearBitmapList();
    page.LeadIn->Refresh();
    return;
  }
  const QSlider& slider = *page.tbInFrame;
  const std::optional<int> number =
      AcceptedNumber(page.FrmNo->text().toStdString(), slider.minimum(), slider.maximum());
  if (!number) return;
  // The comparison keeps field and slider from driving each other without end. With 7 typed and
  // the slider at 3, the slider moves to 7 and its handler writes 7 back; by then both agree.
  if (slider.value() != *number) page.tbInFrame->setValue(*number);
  ShowInputFrame(false);
  // Stands after ShowInputFrame, which selects the frame in the store, so that the hint names the
  // file of the frame now shown.
  abbDelPic->setToolTip(QString::fromStdString(FileHint(
      Texts.DeletePictureHint, TFrameControl::FileName(*FrameControl.Current()).string())));
}

void TForm1::cbScaleOnChange() {
  if (!TabSheet1->LeadIn->Lead().HasBitmap()) return;
  ShowInputFrame(true);
}

void TForm1::tbInFrameOnChange() {
  QSlider& slider = *TabSheet1->tbInFrame;
  const QString position = QString::number(slider.value());
  slider.setToolTip(position);
  TabSheet1->FrmNo->setText(position);
}

void TForm1::SetInputFrameCount(int frames) {
  InputPage& page = *TabSheet1;
  FollowFrameCount(*page.tbInFrame, frames);
  // A number beyond the new count is pulled down to it: 12 becomes 8 when 8 frames remain, and 0
  // when none do.
  if (page.FrmNo->text().toInt() > frames) page.FrmNo->setText(QString::number(frames));
}

// Setting the value the slider already has emits nothing, so going to the current frame does not
// show it again.
void TForm1::GoToInputFrame(int frame) { TabSheet1->tbInFrame->setValue(frame); }

void TForm1::abbInFrameTopClick() { GoToInputFrame(TabSheet1->tbInFrame->minimum()); }

void TForm1::abbInFrameBackClick() {
  GoToInputFrame(std::max(1, TabSheet1->tbInFrame->value() - 1));
}

void TForm1::abbInFrameNextClick() {
  const QSlider& slider = *TabSheet1->tbInFrame;
  GoToInputFrame(std::min(slider.value() + 1, slider.maximum()));
}

void TForm1::abbInFrameEndClick() {
  const QSlider& slider = *TabSheet1->tbInFrame;
  if (slider.value() < slider.maximum()) GoToInputFrame(slider.maximum());
}

void TForm1::abbInFramePlayClick() {
  InputPage& page = *TabSheet1;
  EndAreaEditing();
  // Set explicitly because a click toggles a checkable button: a second click on play would
  // otherwise release it while the timer runs.
  page.abbInFramePlay->setChecked(true);
  page.abbInFramePause->setChecked(false);
  const QSlider& slider = *page.tbInFrame;
  // Playing from the last frame starts over: at frame 20 of 20 the slider goes to the first one.
  if (page.FrmNo->text().toInt() == slider.maximum()) GoToInputFrame(slider.minimum());
  page.TimerIn->start();
  // Comes last because the control state is recomputed from the widgets, which must already show
  // the playback.
  SetControlState(kStateInputPlayback);
}

void TForm1::abbInFramePauseClick() {
  InputPage& page = *TabSheet1;
  // Pause has a meaning only while play is down; otherwise the click's own toggle is taken back.
  if (!page.abbInFramePlay->isChecked()) {
    page.abbInFramePause->setChecked(false);
    return;
  }
  // The click has already toggled the button, so checked here means the pause has just begun.
  if (page.abbInFramePause->isChecked()) {
    page.TimerIn->stop();
  } else {
    page.TimerIn->start();
  }
}

void TForm1::abbInFrameStopClick() {
  InputPage& page = *TabSheet1;
  page.TimerIn->stop();
  page.abbInFramePlay->setChecked(false);
  page.abbInFramePause->setChecked(false);
  SetControlState(kStateInputPlayback);
}

void TForm1::timerInOnTimer() {
  InputPage& page = *TabSheet1;
  const QSlider& slider = *page.tbInFrame;
  // Playback ends on the tick after the last frame: at 20 of 20 the next would be 21, so the last
  // frame also stays for a full interval.
  const int next = slider.value() + 1;
  if (next <= slider.maximum()) {
    GoToInputFrame(next);
    return;
  }
  page.TimerIn->stop();
  page.abbInFramePlay->setChecked(false);
  SetControlState(kStateInputPlayback);
}

}  // namespace dw
