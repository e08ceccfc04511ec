// Showing the input frames in the input view and browsing through them.

#include <algorithm>
#include <utility>

#include "core/ControlStateCodes.h"
#include "core/InputViewPlace.h"
#include "core/NumberField.h"
#include "core/engine/Geometry.h"
#include "core/ui/Controls.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "input/ShownFrameDelay.h"
#include "input/ZoomList.h"
#include "input/ui/InputPage.h"

namespace dw {

void InputPage::SetHost(InputPageHost& host) {
  host_ = &host;
  connect(tbInFrame, &QSlider::valueChanged, this, &InputPage::tbInFrameOnChange);
  connect(FrmNo, &NumberField::accepted, this, &InputPage::FrmNoAccepted);
  typedFrameNumber_.setSingleShot(true);
  typedFrameNumber_.setInterval(0);
  // The store is an add's while it runs, and the add shows its own frame.
  connect(&typedFrameNumber_, &QTimer::timeout, this, [this] {
    if (!adding_.Running()) frmNoOnChange();
  });
  connect(abbInFrameTop, &QToolButton::clicked, this, &InputPage::abbInFrameTopClick);
  connect(abbInFrameBack, &QToolButton::clicked, this, &InputPage::abbInFrameBackClick);
  connect(abbInFrameNext, &QToolButton::clicked, this, &InputPage::abbInFrameNextClick);
  connect(abbInFrameEnd, &QToolButton::clicked, this, &InputPage::abbInFrameEndClick);
  connect(abbInFramePlay, &QToolButton::clicked, this, &InputPage::abbInFramePlayClick);
  connect(abbInFramePause, &QToolButton::clicked, this, &InputPage::abbInFramePauseClick);
  connect(abbInFrameStop, &QToolButton::clicked, this, &InputPage::abbInFrameStopClick);
  connect(TimerIn, &QTimer::timeout, this, &InputPage::timerInOnTimer);
  connect(cbScale, &QComboBox::activated, this, [this] { cbScaleOnChange(cbScale); });
  connect(abbCutS, &QToolButton::clicked, this, &InputPage::abbCutSClick);
  connect(abbCutE, &QToolButton::clicked, this, &InputPage::abbCutEClick);
  connect(LeadIn, &LeadView::MouseDown, this, &InputPage::LeadInOnMDown);
  connect(LeadIn, &LeadView::MouseMove, this, &InputPage::LeadInOnMMove);
  connect(LeadIn, &LeadView::MouseUp, this, &InputPage::LeadInOnMUp);
  connect(LeadIn, &LeadView::ZoomWheel, this, &InputPage::LeadInOnZoomWheel);
  connect(ckLink, &QCheckBox::toggled, this, &InputPage::ckLinkClick);
  connect(ckFix, &QCheckBox::toggled, this, &InputPage::ckFixClick);
  connect(abbAreaResize, &QToolButton::clicked, this, &InputPage::abbAreaResizeClick);
  connect(abbExecute, &QToolButton::clicked, this, &InputPage::abbExecuteClick);
  connect(MkFrm, &NumberField::accepted, this, &InputPage::MkFrmChange);
  connect(MkFrm, &NumberField::exited, this, &InputPage::MkFrmExit);
  LeadIn->installEventFilter(this);
}

void InputPage::EndAreaEditing() {
  if (abbCutS->isChecked()) {
    ReleaseAreaButton(*abbCutS);
  } else if (abbCutE->isChecked()) {
    ReleaseAreaButton(*abbCutE);
  }
}

void InputPage::ReleaseEndArea() { ReleaseAreaButton(*abbCutE); }

void InputPage::ReleaseAreaButton(QToolButton& button) {
  if (!button.isChecked()) return;
  // Output playback disables the area buttons, and a disabled button
  // ignores click(): the release and its handler are run here instead.
  button.setChecked(false);
  if (&button == abbCutS) {
    abbCutSClick();
  } else {
    abbCutEClick();
  }
}

void InputPage::ShowInputFrame(bool remember) {
  LeadView& view = *LeadIn;
  const int number = FrmNo->text().toInt();
  TFrameControl& store = host_->InputStore();
  TFrameData* source = store.SourceOf(number);
  if (source == nullptr) return;
  const TLead* control = store.Select(number - 1);
  const Raster& picture = control->Bitmap();
  if (remember) source->fit = FitSelected();
  // Frames of one source may differ in size: each is fitted on its own.
  if (source->fit) {
    source->zoom = FitZoomOf(picture.Width(), picture.Height());
  } else if (remember) {
    source->zoom = ScaleValue();
  }
  if (!remember) SelectScale(*source);
  view.Lead().PaintZoomFactor = static_cast<float>(source->zoom);

  view.Lead().ClearBitmapList();
  // The view shares the frame's picture: a copy of a large frame would cost
  // as much memory again.
  view.Lead().SetBitmap(control->SharedBitmap());
  view.Refresh();
  // Played, the frame stays for its own delay from now on. Setting the
  // interval the timer has would start it over, and every frame would stay
  // for as long again as it took to show.
  const int delay = ShownFrameDelay(*control, timerInDelay_);
  if (TimerIn->interval() != delay) TimerIn->setInterval(delay);

  const PixelRect place =
      InputViewPlace(ToPixels(view.Lead().DstWidth), ToPixels(view.Lead().DstHeight),
                     PanelIn->width() - 2, PanelIn->height() - 2);
  view.setGeometry(0, 0, place.width, place.height);
  Panel10->setGeometry(place.left, place.top, place.width, place.height);
  ShowAreaMarks();
}

void InputPage::FrmNoAccepted() {
  // The field is modified from the user's first edit until the program
  // next sets its text.
  if (FrmNo->isModified()) {
    typedFrameNumber_.start();
    return;
  }
  typedFrameNumber_.stop();
  frmNoOnChange();
}

void InputPage::frmNoOnChange() {
  TFrameControl& store = host_->InputStore();
  if (store.TotalFrames() == 0) {
    LeadIn->Lead().ClearBitmapList();
    LeadIn->Refresh();
    ShowAreaMarks();
    return;
  }
  const std::optional<int> number =
      AcceptedNumber(FrmNo->text().toStdString(), tbInFrame->minimum(), tbInFrame->maximum());
  if (!number) return;
  if (tbInFrame->value() != *number) tbInFrame->setValue(*number);
  ShowInputFrame(false);
  host_->ShowInputFileHint(TFrameControl::FileName(*store.Current()));
  FollowShownFrame();
}

void InputPage::cbScaleOnChange(QObject* sender) {
  const bool byUser = sender == cbScale;
  if (CropArea* pressed = AreaOfButtonDown(); byUser && pressed != nullptr) {
    pressed->zoom = ScaleValue();
  }
  if (!LeadIn->Lead().HasBitmap()) return;
  CropArea* edited = EditedArea();
  if (edited != nullptr) ShowOutline(*edited, false);
  ShowInputFrame(true);
  if (edited == nullptr) return;
  // The area keeps its coordinates on the view, so it covers more or less
  // of the picture at the new zoom.
  if (byUser) *edited = FitAreaToPicture(*edited, Shown());
  ShowAreaPreview(*edited);
  ShowOutline(*edited, true);
  host_->ShowAreaStatus(*edited);
}

void InputPage::LeadInOnZoomWheel(bool in, int x, int y) {
  const TLead& lead = LeadIn->Lead();
  if (!lead.HasBitmap() || lead.PaintZoomFactor <= 0.0F) return;
  const Raster& picture = lead.Bitmap();
  const std::optional<int> item = WheelZoomItem(ZoomSteps(), ToPixels(lead.PaintZoomFactor),
                                                FitZoomOf(picture.Width(), picture.Height()), in);
  if (!item) return;
  // The view moves within the page as its size follows the zoom: the
  // pointer is held on the page, the picture's point in picture pixels.
  const QPoint pointer = LeadIn->mapTo(this, QPoint(x, y));
  const float pointX = (static_cast<float>(x) - lead.DstLeft) / lead.PaintZoomFactor;
  const float pointY = (static_cast<float>(y) - lead.DstTop) / lead.PaintZoomFactor;
  cbScale->setCurrentIndex(*item);
  cbScaleOnChange(cbScale);
  const QPoint at = LeadIn->mapFrom(this, pointer);
  LeadIn->SetOrigin(static_cast<float>(at.x()) - pointX * lead.PaintZoomFactor,
                    static_cast<float>(at.y()) - pointY * lead.PaintZoomFactor);
}

void InputPage::tbInFrameOnChange() {
  const QString position = QString::number(tbInFrame->value());
  tbInFrame->setToolTip(position);
  FrmNo->setText(position);
}

void InputPage::SetInputFrameCount(int frames) {
  FollowFrameCount(*tbInFrame, frames);
  if (FrmNo->text().toInt() > frames) FrmNo->setText(QString::number(frames));
}

void InputPage::GoToInputFrame(int frame) {
  WindowAreas& areas = host_->CropAreas();
  for (const auto& [area, button] :
       {std::pair{&areas.end, abbCutE}, std::pair{&areas.start, abbCutS}}) {
    if (!area->editing) continue;
    // Showing another frame takes the outline off and draws it again when
    // the area follows; staying on the frame keeps it.
    if (frame != tbInFrame->value()) ShowOutline(*area, false);
    if (!button->isChecked()) area->editing = false;
  }
  tbInFrame->setValue(frame);
}

void InputPage::abbInFrameTopClick() { GoToInputFrame(tbInFrame->minimum()); }

void InputPage::abbInFrameBackClick() { GoToInputFrame(std::max(1, tbInFrame->value() - 1)); }

void InputPage::abbInFrameNextClick() {
  GoToInputFrame(std::min(tbInFrame->value() + 1, tbInFrame->maximum()));
}

void InputPage::abbInFrameEndClick() {
  if (tbInFrame->value() < tbInFrame->maximum()) GoToInputFrame(tbInFrame->maximum());
}

void InputPage::Apply(const PlayerStep& step) {
  player_.Apply(step);
  if (step.moveTo) GoToInputFrame(*step.moveTo);
  // Reading on ahead would only hold memory and cores until the next move.
  if (step.stopped) host_->InputStore().StopReadingAhead();
}

void InputPage::abbInFramePlayClick() {
  EndAreaEditing();
  Apply(Play(player_.State(), PlayStart::kRewindFromTheEnd, FrmNo->text().toInt(),
             tbInFrame->minimum(), tbInFrame->maximum()));
  host_->SetControlState(kStateInputPlayback);
}

void InputPage::abbInFramePauseClick() { Apply(Pause(player_.State())); }

void InputPage::PlayOrPause() {
  (player_.State().playing ? abbInFramePause : abbInFramePlay)->click();
}

void InputPage::abbInFrameStopClick() {
  Apply(Stop(player_.State()));
  host_->SetControlState(kStateInputPlayback);
}

void InputPage::timerInOnTimer() {
  // Playing on would read the store an add is changing.
  if (adding_.Running()) return;
  const PlayerStep step =
      Tick(player_.State(), tbInFrame->value(), tbInFrame->minimum(), tbInFrame->maximum(), false);
  Apply(step);
  if (step.stopped) host_->SetControlState(kStateInputPlayback);
}

}  // namespace dw
