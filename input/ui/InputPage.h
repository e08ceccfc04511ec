#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "core/ui/CaptionPanel.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"

namespace dw {

// The input page (TabSheet1): the input view with its frame browsing, the
// crop area controls and frame generation.
class InputPage : public QWidget {
  Q_OBJECT

 public:
  explicit InputPage(QWidget* parent = nullptr);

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

 private:
  void BuildView();
  void BuildBrowsing();
  void BuildCropBox();
};

}  // namespace dw
