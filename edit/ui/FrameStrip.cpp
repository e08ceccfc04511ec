/*
 * Steps through the output frames, plays them and edits their order and number. The slider
 * tbOutPre holds the position, counted from 1; the back and next buttons, the number field and the
 * playback timer act by moving it, and its change handler selects that frame in the host's
 * OutputFrames and refills the panes. Steps that change the frame list bring the slider's range up
 * to date before showing a frame, then report to the host. SetHost has to come before any use that
 * reaches the frames.
 */
#include "edit/ui/FrameStrip.h"

#include <QSignalBlocker>
#include <algorithm>

#include "core/ApplyBackgroundColor.h"
#include "core/ControlStateCodes.h"
#include "core/ui/Controls.h"
#include "core/ui/NumberField.h"
#include "core/ui/ShowInPane.h"

namespace dw {
FrameStrip::FrameStrip(QWidget* parent) : CaptionPanel(parent) {
  setObjectName(QStringLiteral("Panel11"));
  Panel28 = MakeTitleBar(this, "Panel28", {1, 1, 275, 20}, QStringLiteral("フレーム編集"));
  // The range starts as 1 to 1, so the slider stands at 1 even while there are no frames; handlers
  // compare with FrameCount where that matters.
  tbOutPre = MakeTrackBar(this, "tbOutPre", {4, 24, 269, 28}, 1, 1, 1);

  Label1 = MakeLabel(this, "Label1", {8, 58, 50, 22}, QStringLiteral("フレーム"));
  OutPreFrm =
      Place(new NumberField(kFrameNumberField, tbOutPre, this), "OutPreFrm", {60, 58, 44, 22});
  OutPreFrm->setText(QStringLiteral("1"));
  OutPreTotal = MakeLabel(this, "OutPreTotal", {106, 58, 40, 22}, QStringLiteral("/ 0"));
  Label10 = MakeLabel(this, "Label10", {146, 58, 48, 22}, QStringLiteral("Max.90"));

  abbOutPreStop = MakeBitmapButton(this, "abbOutPreStop", {8, 92, 26, 26}, Glyph::kStop);
  abbOutPrePlay = MakeLatchingButton(this, "abbOutPrePlay", {36, 92, 26, 26}, Glyph::kPlay);
  abbOutPrePause = MakeLatchingButton(this, "abbOutPrePause", {64, 92, 26, 26}, Glyph::kPause);
  abbOutPreRep = MakeLatchingButton(this, "abbOutPreRep", {92, 92, 26, 26}, Glyph::kRepeat);
  abbOutPreBack = MakeBitmapButton(this, "abbOutPreBack", {124, 92, 26, 26}, Glyph::kBack);
  abbOutPreNext = MakeBitmapButton(this, "abbOutPreNext", {152, 92, 26, 26}, Glyph::kNext);

  abbOutPreDel = MakeBitmapButton(this, "abbOutPreDel", {196, 58, 74, 26}, Glyph::kDeleteFrame,
                                  QStringLiteral("Delete"));
  abbOutPreClr = MakeBitmapButton(this, "abbOutPreClr", {196, 92, 74, 26}, Glyph::kClearFrames,
                                  QStringLiteral("Clear"));

  abbOutPreDup = MakeBitmapButton(this, "abbOutPreDup", {8, 124, 26, 26}, Glyph::kDuplicateFrame);
  abbOutPreInsBlank =
      MakeBitmapButton(this, "abbOutPreInsBlank", {36, 124, 26, 26}, Glyph::kInsertBlankFrame);
  abbOutPreEarlier =
      MakeBitmapButton(this, "abbOutPreEarlier", {64, 124, 26, 26}, Glyph::kMoveEarlier);
  abbOutPreLater = MakeBitmapButton(this, "abbOutPreLater", {92, 124, 26, 26}, Glyph::kMoveLater);

  TimerOutPre = MakeTimer(this, "TimerOutPre");
  // The player works on these two buttons and the timer, so it is set up once they exist.
  player_ = PlayerButtons(*abbOutPrePlay, *abbOutPrePause, *TimerOutPre);
}

// To be called once, since a second call would double the connections and make one click act
// twice. The handlers use host_ without a null check, which holds because they are connected after
// it is set.
void FrameStrip::SetHost(FrameStripHost& host) {
  host_ = &host;
  connect(tbOutPre, &QSlider::valueChanged, this, &FrameStrip::tbOutPreOnChange);
  connect(OutPreFrm, &NumberField::accepted, this, &FrameStrip::OutPreFrmOnChange);
  connect(abbOutPreDel, &QToolButton::clicked, this, &FrameStrip::abbOutPreDelClick);
  connect(abbOutPreClr, &QToolButton::clicked, this, &FrameStrip::abbOutPreClrClick);
  connect(abbOutPrePlay, &QToolButton::clicked, this, &FrameStrip::abbOutPrePlayClick);
  connect(abbOutPrePause, &QToolButton::clicked, this, &FrameStrip::abbOutPrePauseClick);
  connect(abbOutPreStop, &QToolButton::clicked, this, &FrameStrip::abbOutPreStopClick);
  connect(abbOutPreBack, &QToolButton::clicked, this, &FrameStrip::abbOutPreBackClick);
  connect(abbOutPreNext, &QToolButton::clicked, this, &FrameStrip::abbOutPreNextClick);
  connect(abbOutPreDup, &QToolButton::clicked, this, &FrameStrip::abbOutPreDupClick);
  connect(abbOutPreInsBlank, &QToolButton::clicked, this, &FrameStrip::abbOutPreInsBlankClick);
  connect(abbOutPreEarlier, &QToolButton::clicked, this, &FrameStrip::abbOutPreEarlierClick);
  connect(abbOutPreLater, &QToolButton::clicked, this, &FrameStrip::abbOutPreLaterClick);
  // A repeating timer: a tick that comes due while a slow one still runs is
  // dropped by the event loop, never queued, so playback keeps to the
  // interval.
  connect(TimerOutPre, &QTimer::timeout, this, &FrameStrip::OutPreOnTimer);
}

int FrameStrip::FrameCount() const { return host_->Frames().Count(); }

// The program writes the field without running its change rule: the strip
// itself is what the rule would move.
void FrameStrip::ShowFrameNumber(int value) {
  const QString text = QString::number(value);
  if (OutPreFrm->text() == text) return;
  const QSignalBlocker quiet(OutPreFrm);
  OutPreFrm->setText(text);
}

void FrameStrip::UpdateFrameCount() {
  OutPreTotal->setText(QStringLiteral("/ %1").arg(FrameCount()));
  // The label shows the true count, even 0, while the slider keeps at least one position.
  const int frames = std::max(1, FrameCount());
  // Read before the range shrinks, because the position is moved along with it. With the strip at
  // 5 and 4 frames left, this is true, the slider goes to 4 and the field is set to 4.
  const bool beyond = tbOutPre->value() > frames;
  // Lowering the maximum below the position moves the position, which shows
  // the new last frame.
  FollowFrameCount(*tbOutPre, frames);
  emit FrameCountChanged(frames);
  if (beyond) ShowFrameNumber(frames);
}

void FrameStrip::ShowFrame(int position) {
  // The range has to grow first: after duplicating the last of 5 frames, position 6 would
  // otherwise be cut back to 5.
  UpdateFrameCount();
  if (tbOutPre->value() == position) {
    // Setting a slider to the value it already has emits no signal, so the frame is redrawn
    // directly.
    ShowCurrentFrame();
  } else {
    tbOutPre->setValue(position);
  }
}

int FrameStrip::Position() const { return tbOutPre->value(); }

int FrameStrip::FrameNumber() const { return OutPreFrm->text().toInt(); }

bool FrameStrip::Playing() const { return abbOutPrePlay->isChecked(); }

void FrameStrip::PressDelete() { abbOutPreDel->click(); }

void FrameStrip::PressBack() { abbOutPreBack->click(); }

void FrameStrip::PressNext() { abbOutPreNext->click(); }

void FrameStrip::tbOutPreOnChange() { ShowCurrentFrame(); }

void FrameStrip::ShowCurrentFrame() {
  host_->EndAreaEditing();
  const int p = tbOutPre->value();
  ShowFrameNumber(p);
  OutputFrames& output = host_->Frames();
  // Selecting comes first because Colour, ColorCode and Device below are read for the frame
  // selected here. The index is one less than the position.
  output.Select(p - 1);
  ShowInPane(output.Colour().Bitmap(), host_->SourcePane());

  const BackgroundColorCode code = output.ColorCode();
  // The track bars follow the code stored with the output, which is also the code used to tint the
  // device picture below.
  host_->SetColorTrackBars(code);
  Raster shown = ApplyBackgroundColor(output.Device().Bitmap(), host_->PanelLevels(), code);
  // An animation is shown as it looks after compression into its budget; a
  // still picture is stored uncompressed.
  if (output.Count() > 1 && !shown.Empty()) {
    shown = host_->Previewer().Preview(shown, 1).picture;
  }
  ShowInPane(shown, host_->PreviewPane());
  host_->RefreshPagePreview();
}

void FrameStrip::abbOutPreDelClick() {
  // The frame the strip shows is the one deleted, whatever item a list has
  // made current since.
  host_->Frames().Delete(tbOutPre->value() - 1);
  UpdateFrameCount();
  // Needed even when the slider did not move: deleting frame 2 of 5 leaves the position at 2,
  // where the former frame 3 now stands.
  ShowCurrentFrame();
  if (FrameCount() == 0) host_->SelectFirstEffect();
  host_->SetControlState(kStateOutputFrames);
  host_->OutputChanged();
}

void FrameStrip::abbOutPreClrClick() {
  host_->Frames().Clear(tbOutPre->value() - 1);
  host_->ClearPanes();
  UpdateFrameCount();
  host_->SelectFirstEffect();
  // The panes show the area being edited again.
  host_->ShowEditedAreaAgain();
  host_->SetControlState(kStateOutputFrames);
  host_->OutputChanged();
}

// Buttons and timer are brought to the new state before the slider moves, since the move shows the
// frame at once through tbOutPreOnChange. A step without moveTo leaves the position alone.
void FrameStrip::Apply(const PlayerStep& step) {
  player_.Apply(step);
  if (step.moveTo) tbOutPre->setValue(*step.moveTo);
}

void FrameStrip::abbOutPrePlayClick() {
  // Playback starts from the number in the field, not from the slider; text that is no number
  // counts as 0.
  Apply(Play(player_.State(), PlayStart::kRewindFromTheEnd, OutPreFrm->text().toInt(), 1,
             FrameCount()));
  host_->SetControlState(kStateOutputPlayback);
}

void FrameStrip::OutPreOnTimer() {
  const PlayerStep step =
      Tick(player_.State(), tbOutPre->value(), 1, FrameCount(), abbOutPreRep->isChecked());
  Apply(step);
  // The previews are refreshed when playback has ended by itself, after the step's final position
  // has been applied.
  if (step.stopped) {
    host_->RefreshPreviews();
    host_->SetControlState(kStateOutputPlayback);
  }
}

void FrameStrip::abbOutPrePauseClick() {
  const PlayerStep step = Pause(player_.State());
  Apply(step);
  // The previews are refreshed just when this press halts the timer; a press that does not stop it
  // skips that work.
  if (step.timer == TimerChange::kStop) host_->RefreshPreviews();
}

void FrameStrip::abbOutPreStopClick() {
  Apply(Stop(player_.State()));
  host_->RefreshPreviews();
  host_->SetControlState(kStateOutputPlayback);
}

void FrameStrip::abbOutPreBackClick() {
  const int p = tbOutPre->value();
  if (p - 1 >= 1) tbOutPre->setValue(p - 1);
}

void FrameStrip::abbOutPreNextClick() {
  const int p = tbOutPre->value();
  // Compares with the frame count rather than the slider's maximum, so with no frames the position
  // stays at 1. There is no wrap to the first frame.
  if (p + 1 <= FrameCount()) tbOutPre->setValue(p + 1);
}

void FrameStrip::OutPreFrmOnChange(int value) {
  // A number outside the frames is ignored and the strip stays where it is; with no frames this
  // rejects every number.
  if (value < 1 || value > FrameCount()) return;
  // The frame is shown also when the strip is already at it.
  if (value == tbOutPre->value()) {
    ShowCurrentFrame();
  } else {
    tbOutPre->setValue(value);
  }
}


// The common end of duplicating, inserting and moving. `index` counts from 0 and names the frame
// to show if the step succeeded. A full list brings up the limit error, and any other failure
// returns silently, so in both cases the strip stays put and no change is reported.
void FrameStrip::FinishFrameStep(OutputStatus status, int index) {
  if (status == kOutputFull) {
    host_->ShowFrameLimitError();
    return;
  }
  if (status != kOutputOk) return;
  ShowFrame(index + 1);
  host_->SetControlState(kStateOutputFrames);
  host_->OutputChanged();
}

// The copy goes after the frame shown, and is shown.
void FrameStrip::abbOutPreDupClick() {
  const int index = tbOutPre->value() - 1;
  // At position 3 the index is 2, the copy lands at index 3, and FinishFrameStep shows position 4.
  FinishFrameStep(host_->Frames().Duplicate(index), index + 1);
}

void FrameStrip::abbOutPreInsBlankClick() {
  const int index = tbOutPre->value() - 1;
  FinishFrameStep(host_->Frames().InsertBlank(index), index + 1);
}

// The frame moved stays shown, at its new place.
void FrameStrip::abbOutPreEarlierClick() {
  const int index = tbOutPre->value() - 1;
  // The first frame has no earlier place to go to.
  if (index < 1) return;
  FinishFrameStep(host_->Frames().Move(index, -1), index - 1);
}

void FrameStrip::abbOutPreLaterClick() {
  const int index = tbOutPre->value() - 1;
  // With 5 frames and the strip at 5, index 4 is the last and the step ends here; it also ends
  // here when there are no frames.
  if (index + 1 >= FrameCount()) return;
  FinishFrameStep(host_->Frames().Move(index, 1), index + 1);
}

}  // namespace dw
