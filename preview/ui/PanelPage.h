#pragma once

#include <QList>
#include <QWidget>
#include <string>

#include "core/engine/Raster.h"
#include "core/ui/PlayerButtons.h"
#include "preview/ui/PanelPageHost.h"

class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace dw {

class CaptionPanel;
class LeadView;

// The panel page (TabSheet4): the frames laid into a picture of the device,
// their playback, and the registration of another panel.
class PanelPage : public QWidget {
  Q_OBJECT

 public:
  explicit PanelPage(QWidget* parent = nullptr);

  // Connects the handlers.
  void SetHost(PanelPageHost& host);
  // Builds the scene from the host's panel: the panel picture centred in
  // the display area, its info area in the device's levels and the view
  // over it, showing the current frame (blank without frames). Without a
  // panel picture that loads as a Windows bitmap, the area shows only the
  // host's missing-panel text.
  void BuildPanelScene();
  // Stops playback: the timer off, play and pause released.
  void StopPlayback();

  // The play button while stopped, else the pause button.
  void PlayOrPause();

  // Whether the frames play on the panel.
  bool Playing() const;

 public slots:
  // Draws output frame (position - 1) into the view and tints the info
  // area with the frames' colour code; without frames the view is blank.
  void tbPanelChange();
  void abbPPlayClick();
  void abbPPauseClick();
  void abbPStopClick();
  void PanelOnTimer();
  // The keys; all but stop act only while the panel page is shown.
  void exeActStart();
  void exeActPause();
  void exeActRep();
  void exeActNext();
  void exeActBack();
  // The track bar's range follows the number of frames (at least 1).
  void FollowFrameCount(int frames);
  // Registers a panel definition file.
  void abbSelPanelClick();
  void abbGetPImageClick();

 private:
  void BuildScene();
  void BuildPlayback();
  void BuildRegistration();
  // Hides the scene and says `text` in its place.
  void ShowNoPanel(const std::string& text);
  // Applies a playback step: the buttons, the timer and the move.
  void Apply(const PlayerStep& step);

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
  // The frame shown and the number of frames.
  QLabel* tbPanelPosition;
  QToolButton* abbPStop;
  QToolButton* abbPPlay;
  QToolButton* abbPPause;
  QToolButton* abbPRep;
  QTimer* TimerP;

  // Registration.
  CaptionPanel* Panel31;
  CaptionPanel* Panel32;
  QToolButton* abbSelPanel;
  QToolButton* abbGetPImage;

  PanelPageHost* host_ = nullptr;
  PlayerButtons player_;
  // What the view shows without frames.
  Raster blank_;
};

}  // namespace dw
