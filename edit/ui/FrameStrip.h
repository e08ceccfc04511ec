#pragma once

#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "core/ui/CaptionPanel.h"
#include "core/ui/NumberField.h"
#include "core/ui/PlayerButtons.h"
#include "edit/ui/FrameStripHost.h"

namespace dw {

// The frame-editing box (Panel11) beside the pages: the output frame track
// bar and number, playback, delete and clear. The track bar's position p
// (1..n) is the current frame: showing it makes item p - 1 current in both
// output lists.
class FrameStrip : public CaptionPanel {
  Q_OBJECT

 public:
  explicit FrameStrip(QWidget* parent = nullptr);

  // Connects the handlers; the strip works on the host's frames from then on.
  void SetHost(FrameStripHost& host);
  // Another track bar (the panel page's) that follows the frame count.
  void SetFollower(QSlider* follower) { follower_ = follower; }

  // Makes the track bars follow the number of frames (at least 1); a
  // position beyond it moves to the last frame.
  void UpdateFrameCount();
  // Shows frame p in both panes.
  void ShowCurrentFrame();

  CaptionPanel* Panel28;
  QSlider* tbOutPre;
  QLabel* Label1;
  NumberField* OutPreFrm;
  QLabel* Label10;
  QToolButton* abbOutPreStop;
  QToolButton* abbOutPrePlay;
  QToolButton* abbOutPrePause;
  QToolButton* abbOutPreRep;
  QToolButton* abbOutPreBack;
  QToolButton* abbOutPreNext;
  QToolButton* abbOutPreDel;
  QToolButton* abbOutPreClr;
  QTimer* TimerOutPre;

 public slots:
  void tbOutPreOnChange();
  void abbOutPreDelClick();
  void abbOutPreClrClick();
  void abbOutPrePlayClick();
  void abbOutPrePauseClick();
  void abbOutPreStopClick();
  void OutPreOnTimer();
  void abbOutPreBackClick();
  void abbOutPreNextClick();
  void OutPreFrmOnChange(int value);

 private:
  int FrameCount() const;
  void ShowFrameNumber(int value);
  // Applies a playback step: the buttons, the timer and the move.
  void Apply(const PlayerStep& step);

  FrameStripHost* host_ = nullptr;
  QSlider* follower_ = nullptr;
  PlayerButtons player_;
};

}  // namespace dw
