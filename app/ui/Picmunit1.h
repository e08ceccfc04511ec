#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <array>

#include "core/engine/TLead.h"
#include "core/ui/CaptionPanel.h"
#include "core/ui/FrameStrip.h"
#include "core/ui/LeadView.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/TextPage.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"

namespace dw {

// The main window: it owns the shared state and composes the four pages,
// the frame strip and the controls around them.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The tool bar.
  QToolButton* abbInPic;
  QToolButton* abbDelPic;
  QToolButton* abbInClr;
  QToolButton* abbFLoad;
  QToolButton* abbFSave;
  QToolButton* abbHelp;
  QToolButton* abbHPAccess;
  QToolButton* abbEnd;
  QMenu* PopupMenu1;
  QAction* Help1;
  QAction* About1;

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

  // Panel 0 shows the start area, 1 the end area, 2 the text area.
  QStatusBar* StatusBar1;
  std::array<QLabel*, 3> StatusPanels;

  // Hidden imaging controls: work pictures and the output frame lists
  // (LeadCLF the colour frames, LeadMNF the same frames in device levels).
  TLead LeadGrWk;
  TLead LeadWk1;
  TLead LeadWk2;
  TLead LeadWkCom;
  TLead LeadImgWk;
  TLead LeadCLF;
  TLead LeadMNF;

 private:
  void BuildToolBar(QWidget* client);
  void BuildLogo(QWidget* client);
  void BuildPages(QWidget* client);
  void BuildFrameViews(QWidget* client);
  void BuildColorSliders(QWidget* client);
  void BuildStatusBar();
};

}  // namespace dw
