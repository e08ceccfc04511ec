// Adding input pictures and videos to the store and deleting them.

#include "app/ui/Picmunit1.h"
#include "input/InputCommands.h"
#include "shell/ControlState.h"

namespace dw {
namespace {

// The dialog offers the program's own kinds first; the last entry lets any
// file the engine's loader reads be chosen too (other video containers,
// GIF, TIFF, ...).
std::string PictureFilter(const CatalogTexts& texts) {
  return texts.FileTexts[0] + "(*.jpg,*.png,*.bmp,*.avi)|*.jpg;*.png;*.bmp;*.avi|" +
         texts.FileTexts[1] + "(*.jpg,*.png,*.bmp)|*.jpg;*.png;*.bmp|" + texts.FileTexts[2] +
         "(*.avi)|*.avi|(*.*)|*.*";
}

}  // namespace

void TForm1::abbIPClick() {
  const std::optional<std::vector<std::filesystem::path>> files = prompter_.ChoosePictures(
      this, {DirPicIn, Texts.PictureDialogTitle, Texts.PreviewCheckCaption, PictureFilter(Texts)});
  if (!files || files->empty()) return;
  InsertPosition position = InsertPosition::kAfter;
  if (FrameControl.TotalFrames() > 0) {
    const int frames = SumInputFrames(FrameDecoder, *files);
    position = PositionFromDialog(prompter_.AskInsertPosition(this, Texts.MessageTexts, frames));
  }
  // Each file is shown while its source is current: showing it after the
  // others were added would decode its window again.
  AddInputFiles(FrameControl, FrameDecoder, LeadWk1, *files, position, TabSheet1->ScaleValue(),
                [this](const AddStep& step) { ShowAddedFile(step); });
  LeadWk1.ClearBitmapList();
}

void TForm1::ShowAddedFile(const AddStep& step) {
  if (step.status != 0) {
    ShowStatusError(step.status);
    return;
  }
  DirPicIn = step.inputFolder;
  if (step.timerInterval) TabSheet1->TimerIn->setInterval(*step.timerInterval);
  SetInputFrameCount(step.totalFrames);
  if (TabSheet1->tbInFrame->value() == step.frameToShow) {
    frmNoOnChange();
  } else {
    GoToInputFrame(step.frameToShow);
  }
  SetControlState(kStateInputFrames);
}

void TForm1::abbDelPicClick() {
  const InputRange range =
      DeleteCurrentSource(FrameControl, Areas.start.frameNumber, Areas.end.frameNumber);
  ApplyInputRange(range);
}

void TForm1::abbInClrClick() {
  ApplyInputRange(DeleteAllSources(FrameControl));
  firstPlacementPending = {true, true};
}

void TForm1::ApplyInputRange(const InputRange& range) {
  Areas.start.frameNumber = range.startFrame;
  Areas.end.frameNumber = range.endFrame;
  // A range below the shown frame moves the slider, whose change shows the
  // new last frame already.
  const QString shown = TabSheet1->FrmNo->text();
  SetInputFrameCount(range.sliderRange);
  if (TabSheet1->FrmNo->text() == shown) frmNoOnChange();
  SetControlState(kStateInputFrames);
}

}  // namespace dw
