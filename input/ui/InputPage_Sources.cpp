// Adding input pictures and videos to the store and deleting them.

#include <QSlider>
#include <QTimer>

#include "core/ControlStateCodes.h"
#include "core/ui/CaptionPanel.h"
#include "core/PictureMemory.h"
#include "core/ui/NumberField.h"
#include "core/ui/OverrideCursor.h"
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
  // Counting and decoding may take long: they run off the window's thread,
  // which keeps the window drawn while the cursor says to wait.
  InsertPosition position = InsertPosition::kAfter;
  if (store.TotalFrames() > 0) {
    int frames = 0;
    {
      const OverrideCursor busy(Qt::WaitCursor);
      adding_.Run([&] { frames = SumInputFrames(decoders, files); });
    }
    position = PositionFromDialog(host_->AskInsertPosition(frames));
  }
  const OverrideCursor busy(Qt::WaitCursor);
  // Each file is shown while its source is current: showing it after the
  // others were added would decode its window again.
  const AddedZoom zoom{ScaleValue(), FitSelected(), PanelIn->width() - 2, PanelIn->height() - 2,
                       LargestZoom(ZoomSteps())};
  adding_.Run([&] {
    AddInputFiles(store, decoders, LeadWk1, files, position, zoom, [this](const AddStep& step) {
      adding_.OnWindowThread([&] { ShowAddedFile(step); });
    });
  });
  LeadWk1.ClearBitmapList();
}

void InputPage::ShowAddedFile(const AddStep& step) {
  if (step.status != 0) {
    // The box waits for the user, not for the add.
    const OverrideCursor waiting(Qt::ArrowCursor);
    host_->ShowInputError(step.file, step.status);
    return;
  }
  host_->SetInputFolder(step.inputFolder);
  WindowAreas& areas = host_->CropAreas();
  FollowInsertedFrames(areas, step.frameToShow - 1, step.frames, step.totalFrames);
  host_->ShowAreaStatus(areas.start);
  host_->ShowAreaStatus(areas.end);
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
  ApplyInputRange(DeleteCurrentSource(host_->InputStore(), host_->CropAreas()));
}

void InputPage::abbInClrClick() {
  DeleteAllSources(host_->InputStore(), host_->CropAreas());
  ApplyInputRange(1);
}

void InputPage::ApplyInputRange(int sliderRange) {
  const WindowAreas& areas = host_->CropAreas();
  host_->ShowAreaStatus(areas.start);
  host_->ShowAreaStatus(areas.end);
  // A range below the shown frame moves the slider, whose change shows the
  // new last frame already.
  const QString shown = FrmNo->text();
  SetInputFrameCount(sliderRange);
  if (FrmNo->text() == shown) frmNoOnChange();
  host_->SetControlState(kStateInputFrames);
  // The view let go of the removed frame it showed only now.
  GiveBackPictureMemory();
}

}  // namespace dw
