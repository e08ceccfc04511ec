#pragma once

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "core/AreaGeometry.h"
#include "core/Scaling.h"
#include "core/engine/TLead.h"
#include "core/ui/OffWindowThread.h"
#include "core/ui/PlayerButtons.h"
#include "input/InputCommands.h"
#include "input/ui/InputPageHost.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

namespace dw {

class CaptionPanel;
class LeadView;
class NumberField;
class UpDown;

// The input page (TabSheet1): the input view with its frame browsing, the
// crop area controls and frame generation. The tool bar's add and delete
// buttons act on it too. `maxFramesToMake` is the most frames one
// generation makes.
class InputPage : public QWidget {
  Q_OBJECT

 public:
  InputPage(int maxFramesToMake, QWidget* parent = nullptr);

  // Connects the handlers; the page works on the host's store from then on.
  void SetHost(InputPageHost& host);
  // Ends editing of a crop area whose button is down (start first).
  void EndAreaEditing();
  // Releases the end-area button when it is down and runs its release
  // action, also while the button is disabled.
  void ReleaseEndArea();
  // Shows the edited area again, its outline and its preview.
  void ShowEditedAreaAgain();

  // The zoom the zoom list shows, in percent: the fit zoom of the picture
  // shown for the fit item, 100 for an item that is no number.
  int ScaleValue() const;
  // Adds the files as the add button adds those the user chose.
  void AddFiles(const std::vector<std::filesystem::path>& files);
  // The lists' first items: the first kind of movement and the start zoom.
  void SelectStartItems();

  // Whether the input frames play.
  bool Playing() const;
  // The play button while stopped, else the pause button.
  void PlayOrPause();
  // The number of frames one generation makes.
  int FramesToMake() const;
  // Whether the end area is being edited.
  bool EndAreaDown() const;
  // How generated frames are scaled to the panel: by area where the check
  // box is ticked, the window keeping it in the settings.
  Scaling FrameScaling() const;
  void SetFrameScaling(Scaling scaling);

 public slots:
  // Input sources: add, delete the current one, delete all (the tool bar).
  void abbIPClick();
  void abbDelPicClick();
  void abbInClrClick();
  // Input frame browsing.
  void tbInFrameOnChange();
  void frmNoOnChange();
  void abbInFrameTopClick();
  void abbInFrameBackClick();
  void abbInFrameNextClick();
  void abbInFrameEndClick();
  void abbInFramePlayClick();
  void abbInFramePauseClick();
  void abbInFrameStopClick();
  void timerInOnTimer();
  // The zoom list: the shown frame at the new zoom, which its source keeps;
  // `sender` is cbScale when the user chose the item, which gives the
  // edited area the new zoom too.
  void cbScaleOnChange(QObject* sender = nullptr);
  // Crop areas: editing one on and off, the mouse on the view, the options.
  void abbCutSClick();
  void abbCutEClick();
  void LeadInOnMDown(Qt::MouseButton button, int x, int y);
  void LeadInOnMMove(Qt::MouseButtons buttons, int x, int y);
  void LeadInOnMUp(Qt::MouseButton button, int x, int y);
  void ckLinkClick();
  void ckFixClick();
  void abbAreaResizeClick();
  // Frame generation, and the number of frames to make.
  void abbExecuteClick();
  void MkFrmChange();
  void MkFrmExit();

 protected:
  // The arrow keys on the input view move the edited area.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildView();
  void BuildBrowsing();
  void BuildCropBox(int maxFramesToMake);

  // A number accepted in FrmNo: one the user typed is shown at the next idle
  // moment, so that typing faster than frames decode decodes only the last
  // number; one the program wrote is shown at once.
  void FrmNoAccepted();
  // Shows the input frame FrmNo names; `remember` gives its source the zoom
  // of the zoom list, else the list takes the source's zoom.
  void ShowInputFrame(bool remember);
  void SetInputFrameCount(int frames);
  void GoToInputFrame(int frame);
  // The slider's range and the areas' status after a delete, then the frame
  // FrmNo names shown.
  void ApplyInputRange(int sliderRange);
  // What the page shows after one file of an add.
  void ShowAddedFile(const AddStep& step);
  // Applies a playback step: the buttons, the timer and the move.
  void Apply(const PlayerStep& step);

  // Releases an area button that is down and runs its release action, also
  // while the button is disabled (a disabled button ignores click()).
  void ReleaseAreaButton(QToolButton& button);
  // The area being edited (start first), or null.
  CropArea* EditedArea();
  // The area whose button is down (start first), or null.
  CropArea* AreaOfButtonDown();
  // The displayed picture's place and size in the view.
  ShownPicture Shown() const;
  // Puts the area's outline on the view or takes it off.
  void ShowOutline(const CropArea& area, bool shown);
  void ShowAreaPreview(const CropArea& area);
  // An area's button toggled: `area` committed when released, else edited.
  void AreaButtonClick(QToolButton& button, QToolButton& other, CropArea& area, bool& pending,
                       int kind);
  // The area fitted to the picture, the view centred on it, its preview and
  // its outline shown.
  void PlaceArea(CropArea& area);
  void CentreViewOnArea(CropArea& area);
  // The edited area follows the frame shown.
  void FollowShownFrame();
  // One step of editing the area by `hit`, by mouse or key.
  void DragEditedArea(AreaHit hit, int dx, int dy);
  // Selects the zoom list's item for the area's zoom as the program, not
  // the user.
  void SelectZoomItem(const CropArea& area);
  // The zoom list's item for the area's zoom: the fit item when the area's
  // picture fits at that zoom.
  int ZoomItemFor(const CropArea& area) const;
  // Selects the zoom list's item for the source's zoom without running its
  // handler; without such an item the selection stays.
  void SelectScale(const TFrameData& source);
  // The zoom list's items after the fit item.
  std::vector<std::string> ZoomSteps() const;
  bool FitSelected() const;
  // The zoom item `item` of the list stands for, the fit item's for the
  // picture shown.
  int ZoomOfItem(int item) const;
  // The zoom that shows a width x height picture whole in the view.
  int FitZoomOf(int width, int height) const;
  // Ctrl and the wheel on the view: one step of the zoom list, `in` or
  // out, keeping the picture's point under the pointer at (x, y).
  void LeadInOnZoomWheel(bool in, int x, int y);
  // The areas not being edited whose frame is shown, drawn dimmed.
  void ShowAreaMarks();
  // With link ticked, the area not edited takes the edited one's corners.
  void LinkOtherArea();

  // The input view: LeadIn in the auto-sizing Panel10 inside PanelIn.
  CaptionPanel* PanelIn;
  QWidget* Panel10;
  LeadView* LeadIn;

  // Frame browsing.
  QSlider* tbInFrame;
  QLabel* Label2;
  NumberField* FrmNo;
  QToolButton* abbInFrameTop;
  QToolButton* abbInFrameBack;
  QToolButton* abbInFrameNext;
  QToolButton* abbInFrameEnd;
  QToolButton* abbInFramePlay;
  QToolButton* abbInFramePause;
  QToolButton* abbInFrameStop;
  QCheckBox* ckSmooth;
  QLabel* Label3;
  QComboBox* cbScale;
  QTimer* TimerIn;

  // Crop areas and generation.
  CaptionPanel* Panel6;
  QToolButton* abbCutS;
  QToolButton* abbCutE;
  QToolButton* abbAreaResize;
  QCheckBox* ckLink;
  QCheckBox* ckFix;
  QLabel* Label4;
  QComboBox* cbCutK;
  QLabel* Label5;
  UpDown* udGetFrm;
  NumberField* MkFrm;
  QToolButton* abbExecute;

  // The hidden work control each added file is test-decoded in.
  TLead LeadWk1;

  InputPageHost* host_ = nullptr;
  // Where an add reads its files; the store is the add's until it is done.
  OffWindowThread adding_;
  PlayerButtons player_;
  // Runs frmNoOnChange once the typing in FrmNo pauses.
  QTimer typedFrameNumber_;
  // TimerIn's interval for frames without a delay of their own: the delay
  // of the last video added.
  int timerInDelay_ = 0;
  // The ratio fixed-ratio resizing keeps.
  AspectReference aspectReference_;
  // The mouse on the view: a button down, where it was last, the part of
  // the edited area under it and the cursor set last.
  struct Mouse {
    bool down = false;
    int x = 0;
    int y = 0;
    AreaHit hit = AreaHit::kOutside;
    AreaCursor cursor = AreaCursor::kDefault;
  };
  Mouse mouse_;
};

}  // namespace dw
