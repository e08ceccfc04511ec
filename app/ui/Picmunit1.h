#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CompanionPath.h"
#include "app/SettingsFile.h"
#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/CompressionPreview.h"
#include "core/PanelProfile.h"
#include "core/WindowAreas.h"
#include "edit/OutputFrames.h"
#include "edit/ui/DotPageHost.h"
#include "edit/ui/EffectsPageHost.h"
#include "edit/ui/FrameStripHost.h"
#include "edit/ui/TextPageHost.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/ui/InputPageHost.h"
#include "preview/ui/PanelPageHost.h"
#include "shell/CatalogTexts.h"
#include "shell/ControlState.h"
#include "shell/ShortcutTable.h"
#include "shell/ui/Prompter.h"

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace dw {

class CaptionPanel;
class DotPage;
class EffectsPage;
class FrameStrip;
class HelpMenu;
class InputPage;
class LeadView;
class PanelPage;
class TextPage;

// The main window: it owns the shared state and composes the five pages,
// the frame strip and the controls around them; each page holds its own
// handlers and reaches the window through its host interface. Every modal
// question goes through `prompter`, which the window does not own.
// `program` is the program file whose companion settings and catalog the
// window uses. Construction reads the settings; the creation handler runs
// when the window is first shown.
class TForm1 : public QMainWindow,
               private InputPageHost,
               private EffectsPageHost,
               private PanelPageHost,
               private TextPageHost,
               private DotPageHost,
               private FrameStripHost {
  Q_OBJECT

 public:
  explicit TForm1(Prompter& prompter, std::filesystem::path program = ProgramPath(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // Recomputes the control-state reason `code` from the widgets and the
  // shared state and applies the control groups.
  void SetControlState(int code) override;
  // The area's line in its status bar panel.
  void ShowAreaStatus(const CropArea& area) override;
  // The status-error box for a failed operation's status.
  void ShowStatusError(int status) override;
  // The same box for an input file that was not added, naming it and why;
  // with no file, only why.
  void ShowInputError(const std::filesystem::path& file, int status) override;
  // Opens the files named on the command line, as the open and the add
  // button would: device files at the end of the output frames, the others
  // as input pictures.
  void OpenFiles(const std::vector<std::filesystem::path>& files);

  // The shared state: the panel and its colours, the output frames with
  // their history and colour code, the folders and pages of the settings,
  // the three areas, the catalog's texts and the control groups.
  PanelProfile Profile;
  ColorLevels Levels;
  OutputFrames Output;
  std::filesystem::path DirPicIn;
  std::filesystem::path DirImg;
  std::filesystem::path DirPanelIn;
  // The device file last opened or saved; empty before the first.
  std::filesystem::path DeviceFile;
  // The device files last opened or saved, newest first.
  std::vector<std::filesystem::path> RecentFiles;
  std::string PanelURL;
  std::string AnimeURL;
  // Applying an effect to all frames asks before it removes dot edits.
  bool AskBeforeDotEditsGo = true;
  WindowAreas Areas;
  CatalogTexts Texts;
  ConfirmTexts ConfirmCaptions;
  ControlGroups Groups;
  // The input picture store and the decoders it reads its sources with.
  DefaultFrameSource FrameDecoder;
  TFrameControl FrameControl{FrameDecoder};
  // The compression preview of animation frames.
  CompressionPreviewer FramePreviewer;

 public slots:
  void abbEndClick();
  void pcChange(int index);
  void abbHelpClick();
  void Help1Click();
  void About1Click();
  // The language menu's item of `code` chosen.
  void LanguageClick(std::string_view code);
  void abbHPAccessClick();
  // Device files: load into the output frames, save them.
  void abbFLoadClick();
  void abbFSaveClick();
  // Both UNDO buttons: the newest snapshot put back.
  void ExeUndo();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Files dropped on the window are opened as those named on the command
  // line; anything else dropped is refused.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Files dragged over a control that takes drops of its own (an edit box
  // takes text) open as on the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Start-up.
  void ReadSettings();
  void frmMainOnCreate();
  void BlankPanes();
  void SelectStartItems();
  WindowSituation Situation() const;
  // The folder a file dialog starts in, given the one last used for its kind.
  std::filesystem::path DialogStart(const std::filesystem::path& lastUsed) const;

  // Device files: reads `file` into the output frames at their end, or where
  // the position dialog puts them; shows a failure's status box. The frame to
  // show then, or none when the file was refused before it was read.
  std::optional<int> LoadDeviceFile(const std::filesystem::path& file, bool atEnd);
  // Reads `file`, when there is one, where the position dialog puts it, and
  // shows the frames as the open button does.
  void OpenDeviceFile(const std::optional<std::filesystem::path>& file);
  // The recent-files menu of the open button, filled when it opens; a file
  // that no longer exists is taken off with a message, any other is opened.
  void FillRecentMenu();
  void OpenRecentFile(const std::filesystem::path& file);
  // The end of every load: the strip shows frame `shown`, and every frame
  // gets the current effect. The frames count as saved unless `unsaved`:
  // they were so before the load.
  void ShowLoadedFrames(int shown, bool unsaved);
  // The save dialog and the writing of the frames; true once they are saved.
  bool SaveDeviceFile();
  // The status bar's device file and unsaved mark.
  void ShowFileStatus();

  // Unhandled exceptions of any handler end here; Ok ends the program.
  Answer AppException();
  // The exit question; false keeps the window open.
  bool Form1CloseQuery();
  // Writes the settings back.
  void Form1Close();

  void BuildToolBar(QWidget* client);
  void BuildLogo(QWidget* client);
  void BuildPages(QWidget* client);
  void BuildFrameViews(QWidget* client);
  void BuildColorSliders(QWidget* client);
  void BuildStatusBar();
  // Files dropped anywhere on the window open, an edit box too.
  void TakeDroppedFiles();
  // One action a key of the shortcut table; the frame strip's keys hold
  // only while it has the focus.
  void BuildShortcuts();
  ShortcutSituation KeySituation() const;
  // Each key's action enabled where one of its rows holds, so that a key
  // with nothing to do there reaches the focused control (Space its button).
  void EnableShortcuts();
  // Runs what `key` does on the page shown.
  void RunShortcut(std::string_view key);
  void ConnectHandlers();
  void ConnectPages();
  void ConnectLanguageMenu();
  // The catalog file of the window's language, looked for now.
  std::filesystem::path CatalogFile() const;

  // The pages' and the frame strip's view of the window.
  TFrameControl& InputStore() override { return FrameControl; }
  FrameSource& Decoders() override { return FrameDecoder; }
  WindowAreas& CropAreas() override { return Areas; }
  const PanelProfile& Panel() const override { return Profile; }
  void ShowAreaPreview(const Raster& cut) override;
  bool ConfirmAreaMove(int kind) override;
  bool RefuseGeneration(int frames) override;
  void InsertMadeFrames(const std::vector<MadeFrame>& frames) override;
  std::optional<std::vector<std::filesystem::path>> ChoosePictures() override;
  int AskInsertPosition(int count) override;
  void SetInputFolder(const std::filesystem::path& folder) override { DirPicIn = folder; }
  void ShowInputFileHint(const std::filesystem::path& file) override;
  OutputFrames& Frames() override { return Output; }
  CompressionPreviewer& Previewer() override { return FramePreviewer; }
  const ColorLevels& PanelLevels() const override { return Levels; }
  BackgroundColorCode ColorTrackBarCode() const override;
  void SetColorTrackBars(BackgroundColorCode code) override;
  bool ColorTrackBarsGuarded() const override { return colorTrackBarsGuard_; }
  LeadView& SourcePane() override { return *LeadColor; }
  LeadView& PreviewPane() override { return *LeadMono; }
  LeadView& TextPane() override;
  void ClearPanes() override;
  void EndAreaEditing() override;
  void ShowEditedAreaAgain() override;
  void RefreshPagePreview() override;
  void RefreshPreviews() override;
  void SelectFirstEffect() override;
  bool ConfirmDotEditsGo() override;
  void RefreshFrameStrip() override;
  // The frames, their colour code or their history changed: the UNDO
  // buttons, the unsaved mark and the panel page follow.
  void OutputChanged() override;
  int StripPosition() const override;
  void OpenPanelWebPage() override;
  void SetPanel(const PanelProfile& profile, const ColorLevels& levels) override;
  const std::filesystem::path& PanelFolder() const override { return DirPanelIn; }
  void SetPanelFolder(const std::filesystem::path& folder) override { DirPanelIn = folder; }
  std::optional<std::filesystem::path> ChoosePanelDefinition() override;
  Raster DecodePanelPicture(const std::filesystem::path& file) override;
  std::string MissingPanelText() const override;
  std::string LargePanelText() const override;
  int OutputFrameCount() const override { return Output.Count(); }
  BackgroundColorCode OutputColorCode() const override { return Output.ColorCode(); }
  Raster SelectDeviceFrame(int index) override;
  bool PanelPageActive() const override;
  CropArea& TextArea() override { return Areas.text; }
  int StripFrameNumber() const override;
  FrameRangeChoice AskFrameRange(int first, int last) override;
  void ShowStripFrame(int position) override;
  void ShowFrameLimitError() override;

  // The tool bar.
  QToolButton* abbInPic;
  QToolButton* abbDelPic;
  QToolButton* abbInClr;
  QToolButton* abbFLoad;
  QMenu* RecentMenu;
  // The shortcut table's actions and their keys.
  std::vector<std::pair<QAction*, std::string_view>> ShortcutActions;
  QToolButton* abbFSave;
  QToolButton* abbHelp;
  QToolButton* abbHPAccess;
  QToolButton* abbEnd;
  HelpMenu* PopupMenu1;

  // Three logo pictures share the top right corner; Image1 is shown.
  QLabel* Image1;
  QLabel* Image1_2;
  QLabel* Image1_3;

  // The page control and its pages.
  QTabWidget* pc;
  InputPage* TabSheet1;
  EffectsPage* TabSheet2;
  TextPage* TabSheet3;
  PanelPage* TabSheet4;
  DotPage* TabSheet5;

  // The right column: the current frame in colour and in device dots...
  CaptionPanel* Panel3;
  CaptionPanel* Panel29;
  CaptionPanel* Panel12;
  LeadView* LeadColor;
  CaptionPanel* Panel30;
  CaptionPanel* Panel22;
  LeadView* LeadMono;
  // ...the frame strip...
  FrameStrip* Panel11;
  // ...and the background colour.
  CaptionPanel* Panel21;
  QLabel* Label13;
  QSlider* tbRed;
  QLabel* Label14;
  QSlider* tbGreen;
  QLabel* Label15;
  QSlider* tbBlue;

  // Panel 0 shows the start area, 1 the end area, 2 the text area; the last
  // one the device file and whether the frames are saved.
  QStatusBar* StatusBar1;
  std::array<QLabel*, 3> StatusPanels;
  QLabel* StatusFile;

  Prompter& prompter_;
  std::filesystem::path program_;
  SettingsPaths settingsPaths_;
  // The language of the catalog the window speaks, read at start, and the
  // one the settings keep: chosen last, the next start's.
  std::string catalogLanguage_;
  std::string language_;
  bool created_ = false;
  bool colorTrackBarsGuard_ = false;
};

}  // namespace dw
