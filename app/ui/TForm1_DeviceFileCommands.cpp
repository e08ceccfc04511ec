// Loading device files into the output frames and saving them.

#include <algorithm>

#include "app/RecentFiles.h"
#include "app/ui/Picmunit1.h"
#include "core/Cfilectl.h"
#include "core/ControlStateCodes.h"
#include "core/DeviceFileCheck.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "shell/FileHint.h"

namespace dw {
namespace {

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
  Output.History().Clear();
  OpenDeviceFile(prompter_.ChooseFileToOpen(
      this, {OpenFilter(Texts), kPictureExtension, DialogStart(DirImg)}));
}

void TForm1::OpenDeviceFile(const std::optional<std::filesystem::path>& file) {
  // The frame shown at the end: the strip's own unless frames were read.
  int shown = Panel11->Position();
  // Frames loaded beside saved ones are in files too; beside unsaved ones
  // they stay unsaved.
  const bool unsaved = Output.Unsaved();
  if (file) shown = LoadDeviceFile(*file, /*atEnd=*/false).value_or(shown);
  ShowLoadedFrames(shown, unsaved);
}

std::optional<int> TForm1::LoadDeviceFile(const std::filesystem::path& file, bool atEnd) {
  const DeviceFileCheck check = CheckDeviceFile(file);
  if (check.exists) DirImg = file.parent_path();
  DeviceFileStatus status = check.status;
  std::optional<int> shown;
  if (status == kDeviceFileOk) {
    const int count = std::min(check.frames, Output.Room());
    int at = Output.Count();
    if (!atEnd) {
      const int position = Output.Count() > 0 ? AskInsertPosition(count) : 0;
      at = Output.InsertionPoint(PositionFromDialog(position));
    }
    const OutputFrames::Loaded loaded = Output.Load(file, at, count, Levels);
    status = loaded.status;
    shown = std::max(1, loaded.next);
    if (status == kDeviceFileOk) {
      DeviceFile = file;
      RecentFiles = WithRecentFile(RecentFiles, file);
    }
  }
  if (status != kDeviceFileOk) ShowStatusError(status);
  return shown;
}

void TForm1::ShowLoadedFrames(int shown, bool unsaved) {
  Panel11->ShowFrame(shown);
  // A loaded animation gets the current effect and dithering at once.
  TabSheet2->abbDesideEfAClick();
  if (!unsaved) Output.MarkSaved();
  SetControlState(kStateOutputFrames);
  OutputChanged();
}

void TForm1::abbFSaveClick() { SaveDeviceFile(); }

bool TForm1::SaveDeviceFile() {
  const bool oneFrame = Output.Count() == 1;
  const std::optional<std::filesystem::path> file = prompter_.ChooseFileToSave(
      this, {SaveFilter(Texts, oneFrame), oneFrame ? kPictureExtension : kAnimationExtension,
             DialogStart(DirImg)});
  if (!file) return false;
  DirImg = file->parent_path();
  // The dialog asked about the name typed; a name the device files cut is
  // another file, which the user names by agreeing to it.
  CustumFileControl names;
  const bool cut =
      names.SetFileName(*file) != CustumFileControl::kNoDeviceFile && names.FileName() != *file;
  if (cut &&
      prompter_.Confirm(this, ConfirmCaptions,
                        FileHint(Texts.CutNameQuestion, names.FileName().string())) != Answer::Ok) {
    return false;
  }
  if (const DeviceFileStatus status = Output.Save(*file); status != kDeviceFileOk) {
    ShowStatusError(status);
    return false;
  }
  DeviceFile = cut ? names.FileName() : *file;
  RecentFiles = WithRecentFile(RecentFiles, DeviceFile);
  Output.MarkSaved();
  ShowFileStatus();
  return true;
}

}  // namespace dw
