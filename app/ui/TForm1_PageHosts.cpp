// The main window's side of its pages and the frame strip: what they reach
// it for, the colour track bars and the undo buttons.

#include <QDir>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include "app/CatalogPath.h"
#include "app/DataFolder.h"
#include "app/DialogFolder.h"
#include "app/ui/Picmunit1.h"
#include "core/ApplyBackgroundColor.h"
#include "core/ControlStateCodes.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/ui/LeadView.h"
#include "core/ui/ShowInPane.h"
#include "edit/ui/DotPage.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "input/FirstFrame.h"
#include "input/InputDialogFilter.h"
#include "input/InputStatus.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/ErrorText.h"
#include "shell/FileHint.h"
#include "shell/FrameRangeTexts.h"
#include "shell/InsertMadeFrames.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Picmunit5.h"

namespace dw {
namespace {

// Answers what the pages and the frame strip ask of the window: ConnectPages makes the window
// their host, and their calls back are served from state they share through it, chiefly Output,
// Levels, the colour track bars and the dialogs of prompter_. A change of the output frames takes
// one path: the frames change, the strip shows a position, SetControlState sets the controls, and
// OutputChanged brings the undo state, the status bar and the panel page up to date. Output counts
// frames from 0 and the strip from 1, hence the + 1 where an index is shown.
std::string PictureFilter(const CatalogTexts& texts) {
  return InputDialogFilter(texts.AllMediaFilter, texts.FileTexts[0], texts.FileTexts[1],
                           texts.FileTexts[2]);
}

}  // namespace

void TForm1::ConnectPages() {
  TabSheet1->SetHost(*this);
  connect(abbInPic, &QToolButton::clicked, TabSheet1, &InputPage::abbIPClick);
  connect(abbDelPic, &QToolButton::clicked, TabSheet1, &InputPage::abbDelPicClick);
  connect(abbInClr, &QToolButton::clicked, TabSheet1, &InputPage::abbInClrClick);
  Panel11->SetHost(*this);
  connect(Panel11, &FrameStrip::FrameCountChanged, TabSheet4, &PanelPage::FollowFrameCount);
  TabSheet2->SetHost(*this);
  for (QSlider* bar : {tbRed, tbGreen, tbBlue}) {
    // Qt runs the slots of a signal in the order they were connected, so the effects page has
    // dealt with the new value before the dot page draws. Connecting them the other way round
    // would let the dot page draw first.
    connect(bar, &QSlider::valueChanged, TabSheet2, &EffectsPage::tbColorOnChange);
    // The dot page shows the dots in the new colour.
    connect(bar, &QSlider::valueChanged, this, [this] {
      if (pc->currentWidget() == TabSheet5) TabSheet5->ShowFrame();
    });
  }
  // The undo buttons of the effects, text and dot pages share one handler, because there is one
  // history, that of Output, whichever page made the change.
  connect(TabSheet2, &EffectsPage::UndoClicked, this, &TForm1::ExeUndo);
  connect(TabSheet3, &TextPage::UndoClicked, this, &TForm1::ExeUndo);
  TabSheet3->SetHost(*this);
  TabSheet4->SetHost(*this);
  TabSheet5->SetHost(*this);
  connect(TabSheet5, &DotPage::UndoClicked, this, &TForm1::ExeUndo);
}

// Undo gives an index when the strip has to move: index 4, say, shows position 5, and the controls
// that depend on the frame count are set again. Without an index the strip redraws where it
// stands. OutputChanged follows in both cases, since the history and the unsaved mark may have
// changed.
void TForm1::ExeUndo() {
  const std::optional<int> shown = Output.Undo();
  if (shown) {
    // Deleted or cleared frames are back, and the strip where it was.
    Panel11->ShowFrame(*shown + 1);
    SetControlState(kStateOutputFrames);
  } else {
    RefreshFrameStrip();
  }
  OutputChanged();
}

// Callers pass the folder kept for their own kind of file (DirImg, DirPicIn or DirPanelIn), so
// that the kinds do not move each other's starting folder.
std::filesystem::path TForm1::DialogStart(const std::filesystem::path& lastUsed) const {
  return DialogStartFolder(lastUsed, DataFolder(program_), ToPath(QDir::homePath()));
}

std::optional<std::vector<std::filesystem::path>> TForm1::ChoosePictures() {
  return prompter_.ChoosePictures(this, {DialogStart(DirPicIn), Texts.PictureDialogTitle,
                                         Texts.PreviewCheckCaption, PictureFilter(Texts)});
}

int TForm1::AskInsertPosition(int count) {
  return prompter_.AskInsertPosition(this, Texts.MessageTexts, count);
}

void TForm1::ShowAreaPreview(const Raster& cut) {
  ShowInPane(cut, *LeadColor);
  // The second pane imitates the device: the cut is first reduced with the dithering chosen on the
  // effects page, and the reduced picture is then coloured. The colouring takes the result of the
  // reduction, so the two cannot change places.
  const Raster device = ReduceToDeviceLevels(cut, TabSheet2->ChosenDither());
  ShowInPane(ApplyBackgroundColor(device, Levels, Output.ColorCode()), *LeadMono);
}

bool TForm1::ConfirmAreaMove(int kind) {
  const std::string& question =
      kind == CropArea::kStart ? Texts.StartMoveQuestion : Texts.EndMoveQuestion;
  return prompter_.Confirm(this, ConfirmCaptions, question) == Answer::Ok;
}

// True tells the caller to stop. The undo history is emptied before the limit is checked, so it is
// gone after a refusal too. Reaching kMaxFrames exactly is allowed: with two places left, two
// frames pass and three are refused.
bool TForm1::RefuseGeneration(int frames) {
  Output.History().Clear();
  OutputChanged();
  if (Output.Count() + frames <= OutputFrames::kMaxFrames) return false;
  ShowFrameLimitError();
  return true;
}

void TForm1::ShowFrameLimitError() { ShowStatusError(kFrameLimitErrorText); }

void TForm1::InsertMadeFrames(const std::vector<MadeFrame>& frames) {
  // An empty output has just one place to insert at, so the question is asked only when there are
  // frames.
  const int position =
      Output.Count() > 0 ? AskInsertPosition(static_cast<int>(frames.size())) : kInsertBefore;
  // The qualifier is needed: inside the class the plain name finds this method, which hides the
  // free function that does the inserting.
  dw::InsertMadeFrames(Output, Output.InsertionPoint(PositionFromDialog(position)), frames,
                       TabSheet2->ChosenDither());
  // The index is read after the insertion, so that the strip shows the frame the insertion left
  // selected.
  Panel11->ShowFrame(Output.Device().BitmapListIndex() + 1);
  SetControlState(kStateOutputFrames);
  OutputChanged();
}

void TForm1::ShowInputFileHint(const std::filesystem::path& file) {
  abbDelPic->setToolTip(QString::fromStdString(FileHint(Texts.DeletePictureHint, file.string())));
}

BackgroundColorCode TForm1::ColorTrackBarCode() const {
  return MakeBackgroundColorCode(tbRed->value(), tbGreen->value(), tbBlue->value());
}

// A setValue that changes a bar emits valueChanged at once, while the other bars may still hold
// the old colour. The guard is up for exactly that span and marks these changes as made by the
// program, not by the user.
void TForm1::SetColorTrackBars(BackgroundColorCode code) {
  const BackgroundColorFields fields = FieldsOf(code);
  colorTrackBarsGuard_ = true;
  tbBlue->setValue(fields.blue);
  tbGreen->setValue(fields.green);
  tbRed->setValue(fields.red);
  colorTrackBarsGuard_ = false;
}

LeadView& TForm1::TextPane() { return TabSheet3->Preview(); }

void TForm1::ClearPanes() {
  const auto [effectColour, effectMono] = TabSheet2->Previews();
  // An empty raster stands for no picture. The dot page has no pane in this list and is asked to
  // show its frame again instead.
  for (LeadView* pane : {LeadColor, LeadMono, effectColour, effectMono, &TabSheet3->Preview()}) {
    ShowInPane(Raster(), *pane);
  }
  TabSheet5->ShowFrame();
}

void TForm1::EndAreaEditing() { TabSheet1->EndAreaEditing(); }

void TForm1::ShowEditedAreaAgain() { TabSheet1->ShowEditedAreaAgain(); }

// Redraws only the page in front, which spares the work for hidden ones; RefreshPreviews redraws
// the effects and text previews whichever page is shown.
void TForm1::RefreshPagePreview() {
  if (pc->currentWidget() == TabSheet2) TabSheet2->EffectChange();
  if (pc->currentWidget() == TabSheet3) TabSheet3->DrawFont();
  if (pc->currentWidget() == TabSheet5) TabSheet5->ShowFrame();
}

void TForm1::RefreshPreviews() {
  TabSheet2->EffectChange();
  TabSheet3->DrawFont();
}

void TForm1::SelectFirstEffect() { TabSheet2->SelectFirstEffect(); }

// True means the dot edits may be discarded. Once the user has agreed and ticked not to be asked
// again, later calls return true without a dialog.
bool TForm1::ConfirmDotEditsGo() {
  if (!AskBeforeDotEditsGo) return true;
  const Prompter::DotEditsAnswer answer =
      prompter_.ConfirmDiscardDotEdits(this, ConfirmCaptions, Texts.DotEdits);
  // Not asking again means going on from then on; a cancelled question
  // still asks the next time.
  if (answer.answer == Answer::Ok && answer.dontAskAgain) AskBeforeDotEditsGo = false;
  return answer.answer == Answer::Ok;
}

void TForm1::RefreshFrameStrip() { Panel11->tbOutPreOnChange(); }

int TForm1::StripPosition() const { return Panel11->Position(); }

void TForm1::OpenPanelWebPage() { OpenWebPage(prompter_, this, Texts.ShellErrors, PanelURL); }

// Only stores the values and redraws nothing. Later loads, previews and the area status read them,
// so whatever is already on screen stays as it was until it is refreshed.
void TForm1::SetPanel(const PanelProfile& profile, const ColorLevels& levels) {
  Profile = profile;
  Levels = levels;
}

std::optional<std::filesystem::path> TForm1::ChoosePanelDefinition() {
  return prompter_.ChooseFileToOpen(
      this, {Texts.FileTexts[3] + "(*.pnl)|*.pnl", "pnl", DialogStart(DirPanelIn)});
}

// A file that cannot be decoded gives an empty raster and no message, so the caller has to test
// for it.
Raster TForm1::DecodePanelPicture(const std::filesystem::path& file) {
  TLead work;
  if (DecodeFirstFrame(FrameDecoder, work, file) != kInputOk || !work.HasBitmap()) return {};
  return work.Bitmap();
}

std::string TForm1::MissingPanelText() const { return Texts.ErrorTexts[kMissingPanelErrorText]; }

std::string TForm1::LargePanelText() const { return Texts.PanelTooLargeText; }

bool TForm1::PanelPageActive() const { return pc->currentWidget() == TabSheet4; }

// The selection stays on this frame after the call, so later reads of Output.Device() see it too.
Raster TForm1::SelectDeviceFrame(int index) {
  Output.SelectDevice(index);
  return Output.Device().Bitmap();
}

int TForm1::StripFrameNumber() const { return Panel11->FrameNumber(); }

void TForm1::ShowStripFrame(int position) { Panel11->ShowFrame(position); }

// The dialog's texts are read from the catalog each time it opens.
FrameRangeChoice TForm1::AskFrameRange(int first, int last) {
  // CatalogFile goes by catalogLanguage_, which the language menu leaves alone, so the dialog does
  // not switch language before the next start.
  return prompter_.AskFrameRange(this, ReadFrameRangeTexts(CatalogFile()), first, last);
}

}  // namespace dw
