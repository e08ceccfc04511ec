// Loading device files into the output frames and saving them.

#include <algorithm>
#include <system_error>

#include "app/ui/Picmunit1.h"
#include "core/ApplyBackgroundColor.h"
#include "core/engine/ColorRes.h"
#include "core/ui/TdlgIns.h"
#include "shell/ControlState.h"

namespace dw {
namespace {

// The chosen file is missing, or an animation file holds no frame.
constexpr int kNoFramesToLoad = 7;

const char kPictureExtension[] = "qml";
const char kAnimationExtension[] = "qma";

std::string OpenFilter(const CatalogTexts& texts) {
  return texts.FileTexts[0] + "(*.qml,*.qma)|*.qml;*.qma|" + texts.FileTexts[1] + "(*.qml)|*.qml|" +
         texts.FileTexts[2] + "(*.qma)|*.qma";
}

std::string SaveFilter(const CatalogTexts& texts, bool oneFrame) {
  return oneFrame ? texts.FileTexts[1] + "(*.qml)|*.qml" : texts.FileTexts[2] + "(*.qma)|*.qma";
}

}  // namespace

void TForm1::abbFLoadClick() {
  UndoControl.Clear();
  const std::optional<std::filesystem::path> file =
      prompter_.ChooseFileToOpen(this, {OpenFilter(Texts), kPictureExtension, DirImg});
  // The frame shown at the end: the strip's own unless frames were read.
  int shown = Panel11->tbOutPre->value();
  if (file) {
    int status = 0;
    int count = 1;
    std::error_code error;
    if (!std::filesystem::exists(*file, error)) {
      status = kNoFramesToLoad;
    } else {
      DirImg = file->parent_path();
      if (FileControl.SetFileName(*file) == CustumFileControl::kAnimationFile) {
        count = FileControl.CountFrames();
        if (count == 0) status = kNoFramesToLoad;
      }
    }
    if (status == 0) {
      const int frames = LeadMNF.BitmapListCount();
      count = std::min(count, kMaxOutputFrames - frames);
      const int position =
          frames > 0 ? prompter_.AskInsertPosition(this, Texts.MessageTexts, count) : 0;
      int at = LeadMNF.BitmapListIndex() + (position == kInsertAfter ? 1 : 0);
      status = FileControl.LoadFrames(LeadWk1, LeadWk2);
      // A failed load takes no frame, not even those read before the error.
      if (status == 0) at = InsertLoadedFrames(LeadWk1, count, at);
      LeadWk1.ClearBitmapList();
      shown = std::max(1, at);
    }
    if (status != 0) ShowStatusError(status);
  }
  Panel11->UpdateFrameCount();
  if (Panel11->tbOutPre->value() == shown) {
    Panel11->ShowCurrentFrame();
  } else {
    Panel11->tbOutPre->setValue(shown);
  }
  // A loaded animation gets the current effect and dithering at once.
  TabSheet2->abbDesideEfAClick();
  SetControlState(kStateOutputFrames);
}

int TForm1::InsertLoadedFrames(const TLead& loaded, int count, int at) {
  const BackgroundColorCode code = static_cast<BackgroundColorCode>(FileControl.ColorCode);
  const int taken = std::min(count, loaded.BitmapListCount());
  for (int i = 0; i < taken; ++i, ++at) {
    const Raster& frame = loaded.BitmapListItem(i);
    LeadCLF.InsertBitmapListItem(at, ToRgb24(frame));
    LeadCLF.SetBitmapListIndex(at);
    LeadMNF.InsertBitmapListItem(at, ApplyBackgroundColor(frame, Levels, code));
    LeadMNF.SetBitmapListIndex(at);
    BackgroundCode = code;
  }
  return at;
}

void TForm1::abbFSaveClick() {
  const int frames = LeadMNF.BitmapListCount();
  const bool oneFrame = frames == 1;
  const std::optional<std::filesystem::path> file = prompter_.ChooseFileToSave(
      this,
      {SaveFilter(Texts, oneFrame), oneFrame ? kPictureExtension : kAnimationExtension, DirImg});
  if (!file) return;
  DirImg = file->parent_path();
  FileControl.SetFileName(*file);
  // The dots are written from the blue of the frames drawn with the full
  // colour, so the levels written are the frames' dot values.
  LeadGrWk.ClearBitmapList();
  for (int i = 0; i < frames; ++i) {
    LeadGrWk.InsertBitmapListItem(
        i, ApplyBackgroundColor(LeadMNF.BitmapListItem(i), Levels, kFullBackgroundColorCode));
  }
  LeadGrWk.SetBitmapListIndex(0);
  FileControl.ColorCode = BackgroundCode;
  const int status = FileControl.SaveFrames(LeadGrWk);
  LeadGrWk.ClearBitmapList();
  if (status != 0) ShowStatusError(status);
}

}  // namespace dw
