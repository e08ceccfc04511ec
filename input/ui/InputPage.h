#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "core/engine/TLead.h"
#include "core/ui/CaptionPanel.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/PlayerButtons.h"
#include "core/ui/UpDown.h"
#include "input/InputCommands.h"
#include "input/ui/InputPageHost.h"

namespace dw {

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

  // The zoom the zoom list shows, in percent; 100 when its text is no
  // number.
  int ScaleValue() const;
  // Selects the zoom list's item for `zoom` without running its handler;
  // without such an item the selection stays.
  void SelectScale(int zoom);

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
  // The zoom list: the shown frame at the new zoom, which its source keeps.
  void cbScaleOnChange();

 private:
  void BuildView();
  void BuildBrowsing();
  void BuildCropBox(int maxFramesToMake);

  // Shows the input frame FrmNo names; `remember` gives its source the zoom
  // of the zoom list, else the list takes the source's zoom.
  void ShowInputFrame(bool remember);
  void SetInputFrameCount(int frames);
  void GoToInputFrame(int frame);
  // The slider range and area frame numbers after a delete, then the frame
  // FrmNo names shown.
  void ApplyInputRange(const InputRange& range);
  // What the page shows after one file of an add.
  void ShowAddedFile(const AddStep& step);
  // Applies a playback step: the buttons, the timer and the move.
  void Apply(const PlayerStep& step);

  InputPageHost* host_ = nullptr;
  PlayerButtons player_;
};

}  // namespace dw
