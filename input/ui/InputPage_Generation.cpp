// Making the frames between the start and the end area.

#include <QComboBox>
#include <QSlider>

#include "core/ControlStateCodes.h"
#include "core/ui/UpDown.h"
#include "input/CourseFrames.h"
#include "input/ui/InputPage.h"

namespace dw {

void InputPage::abbExecuteClick() {
  const int frames = udGetFrm->value();
  if (host_->RefuseGeneration(frames)) return;
  EndAreaEditing();
  WindowAreas& areas = host_->CropAreas();
  const PanelProfile& panel = host_->Panel();
  MakeRequest request;
  request.start = areas.start;
  request.end = areas.end;
  request.frames = frames;
  request.choice = MakeChoiceForItem(cbCutK->currentIndex());
  request.width = panel.Width;
  request.height = panel.Height;
  request.scaling = FrameScaling();
  TFrameControl& store = host_->InputStore();
  CourseFrames input(store, host_->Decoders());
  const std::vector<MadeFrame> made = MakeFrames(request, input);
  // The areas keep the picture sizes the generation took for them.
  areas.start = request.start;
  areas.end = request.end;
  // The frames read made other sources current; the one shown is current
  // again, so that deleting the current source deletes the one shown.
  if (store.TotalFrames() > 0) store.Select(tbInFrame->value() - 1);
  host_->InsertMadeFrames(made);
}

void InputPage::MkFrmChange() { host_->SetControlState(kStateFramesToMake); }

void InputPage::MkFrmExit() { host_->SetControlState(kStateFramesToMake); }

}  // namespace dw
