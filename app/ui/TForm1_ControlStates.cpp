// The main window's control enabling, status bar, page change and what
// follows a change of the output frames.

#include <QLabel>

#include "app/ui/Picmunit1.h"
#include "core/ControlStateCodes.h"
#include "core/ui/LeadView.h"
#include "edit/ui/DotPage.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/PageChange.h"
#include "shell/StatusText.h"

namespace dw {

WindowSituation TForm1::Situation() const {
  WindowSituation situation;
  situation.inputFrames = FrameControl.TotalFrames();
  situation.inputPlaying = TabSheet1->Playing();
  situation.framesToMake = TabSheet1->FramesToMake();
  situation.outputFrames = Output.Count();
  situation.outputPlaying = Panel11->Playing();
  situation.panelPlaying = TabSheet4->Playing();
  situation.inputPageActive = pc->currentWidget() == TabSheet1;
  situation.endAreaDown = TabSheet1->EndAreaDown();
  situation.undoSnapshots = Output.History().Count();
  situation.effectIndex = TabSheet2->EffectIndex();
  situation.effectSliderShown = TabSheet2->StrengthShown();
  return situation;
}

void TForm1::SetControlState(int code) {
  const ControlUpdate update = Groups.SetControlState(code, Situation());
  for (const ControlStep& step : update.controls) {
    auto* control = findChild<QWidget*>(
        QString::fromLatin1(step.control.data(), static_cast<qsizetype>(step.control.size())));
    if (control == nullptr) continue;
    // Releasing the end-area button runs its click handler, which commits
    // the end area.
    if (step.releaseFirst) TabSheet1->ReleaseEndArea();
    control->setEnabled(step.enabled);
  }
  if (update.effectSliderShown) TabSheet2->ShowStrength(*update.effectSliderShown);
}

void TForm1::ShowAreaStatus(const CropArea& area) {
  const QWidget& textView = TabSheet3->Preview();
  // The area being edited is cut at the zoom the list shows; the area
  // records it only when it is committed.
  CropArea shown = area;
  if (area.editing && area.kind != CropArea::kText) shown.zoom = TabSheet1->ScaleValue();
  const StatusPanelText status = AreaStatusText(
      shown, MakeTextViewScale(Profile.Width, Profile.Height, textView.width(), textView.height()));
  QLabel& panel = *StatusPanels.at(static_cast<std::size_t>(status.panel));
  const QString text = QString::fromStdString(status.text);
  // Only an area on a very large picture needs more room than its panel
  // has: the text then ends in an ellipsis, and the tooltip holds it whole.
  panel.setText(panel.fontMetrics().elidedText(text, Qt::ElideRight, panel.contentsRect().width()));
  panel.setToolTip(text);
}

void TForm1::pcChange(int index) {
  const PageChangePlan plan = PlanPageChange(static_cast<MainPage>(index), TabSheet4->Playing());
  if (plan.stopPanelPlayback) {
    TabSheet4->StopPlayback();
    SetControlState(kStatePanelPlayback);
  }
  SetControlState(kStatePage);
  if (plan.refreshEffectPreview) TabSheet2->EffectChange();
  // The text page works on the frame the strip shows.
  if (plan.refreshTextPreview) Output.Select(StripPosition() - 1);
  if (plan.refreshTextPreview) TabSheet3->DrawFont();
  if (plan.showPanelFrame) TabSheet4->tbPanelChange();
  if (plan.showDotFrame) {
    Output.Select(StripPosition() - 1);
    TabSheet5->ShowFrame();
  }
}

void TForm1::OutputChanged() {
  SetControlState(kStateUndoHistory);
  ShowFileStatus();
  if (PanelPageActive()) TabSheet4->tbPanelChange();
}

void TForm1::ShowFileStatus() {
  StatusFile->setText(QString::fromStdString(
      DeviceFileStatusText(Texts.UnsavedMark, DeviceFile, Output.Unsaved())));
  StatusFile->setToolTip(QString::fromStdString(DeviceFile.string()));
}

}  // namespace dw
