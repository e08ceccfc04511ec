#pragma once

#include <QAction>
#include <QLabel>
#include <QList>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "core/ui/CaptionPanel.h"
#include "core/ui/LeadView.h"
#include "core/ui/PlayerButtons.h"
#include "preview/ui/PanelPageHost.h"

namespace dw {

// The panel page (TabSheet4): the frames laid into a picture of the device,
// their playback, and the registration of another panel.
class PanelPage : public QWidget {
  Q_OBJECT

 public:
  explicit PanelPage(QWidget* parent = nullptr);

  // Connects the handlers.
  void SetHost(PanelPageHost& host);
  // Stops playback: the timer off, play and pause released.
  void StopPlayback();

  // The keyboard actions of the playback; the window binds them so that
  // they act from any page.
  QList<QAction*> Actions() const;

  // The scene: the panel picture with the info and view areas over it,
  // hidden until the scene is built.
  CaptionPanel* Panel9;
  QLabel* imgPanel;
  LeadView* LeadInfo;
  LeadView* LeadImage;

  CaptionPanel* Panel23;
  QLabel* Image6;

  // Playback.
  CaptionPanel* Panel8;
  QSlider* tbPanel;
  QToolButton* abbPStop;
  QToolButton* abbPPlay;
  QToolButton* abbPPause;
  QToolButton* abbPRep;
  QTimer* TimerP;
  QAction* ActStart;
  QAction* ActStop;
  QAction* ActPause;
  QAction* ActRepeat;
  QAction* ActNext;
  QAction* ActBack;

  // Registration.
  CaptionPanel* Panel31;
  CaptionPanel* Panel32;
  QToolButton* abbSelPanel;
  QToolButton* abbGetPImage;

 public slots:
  void abbGetPImageClick();

 private:
  void BuildScene();
  void BuildPlayback();
  void BuildRegistration();
  QAction* MakeAction(const char* name, Qt::Key key);

  PanelPageHost* host_ = nullptr;
  PlayerButtons player_;
};

}  // namespace dw
