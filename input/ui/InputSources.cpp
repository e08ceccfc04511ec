// Adding input pictures and videos to the store and deleting them.

#include "core/ControlStateCodes.h"
#include "input/ui/InputPage.h"

namespace dw {

void InputPage::abbIPClick() {
  const std::optional<std::vector<std::filesystem::path>> files = host_->ChoosePictures();
  if (!files || files->empty()) return;
  AddFiles(*files);
}

void InputPage::AddFiles(const std::vector<std::filesystem::path>& files) {
  TFrameControl& store = host_->InputStore();
  FrameSource& decoders = host_->Decoders();
  InsertPosition position = InsertPosition::kAfter;
  if (store.TotalFrames() > 0) {
    position = PositionFromDialog(host_->AskInsertPosition(SumInputFrames(decoders, files)));
  }
  // Each file is shown while its source is current: showing it after the
  // others were added would decode its window again.
  AddInputFiles(store, decoders, LeadWk1, files, position, ScaleValue(),
                [this](const AddStep& step) { ShowAddedFile(step); });
  LeadWk1.ClearBitmapList();
}

void InputPage::ShowAddedFile(const AddStep& step) {
  if (step.status != 0) {
    host_->ShowInputError(step.file, step.status);
    return;
  }
  host_->SetInputFolder(step.inputFolder);
  if (step.timerInterval) {
    timerInDelay_ = *step.timerInterval;
    TimerIn->setInterval(timerInDelay_);
  }
  SetInputFrameCount(step.totalFrames);
  if (tbInFrame->value() == step.frameToShow) {
    frmNoOnChange();
  } else {
    GoToInputFrame(step.frameToShow);
  }
  host_->SetControlState(kStateInputFrames);
}

void InputPage::abbDelPicClick() {
  const WindowAreas& areas = host_->CropAreas();
  ApplyInputRange(
      DeleteCurrentSource(host_->InputStore(), areas.start.frameNumber, areas.end.frameNumber));
}

void InputPage::abbInClrClick() {
  ApplyInputRange(DeleteAllSources(host_->InputStore()));
  host_->CropAreas().firstPlacementPending = {true, true};
}

void InputPage::ApplyInputRange(const InputRange& range) {
  WindowAreas& areas = host_->CropAreas();
  areas.start.frameNumber = range.startFrame;
  areas.end.frameNumber = range.endFrame;
  // A range below the shown frame moves the slider, whose change shows the
  // new last frame already.
  const QString shown = FrmNo->text();
  SetInputFrameCount(range.sliderRange);
  if (FrmNo->text() == shown) frmNoOnChange();
  host_->SetControlState(kStateInputFrames);
}

}  // namespace dw
