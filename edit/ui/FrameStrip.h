#pragma once

#include "core/ui/CaptionPanel.h"
#include "core/ui/PlayerButtons.h"
#include "edit/ui/FrameStripHost.h"

class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace dw {

class NumberField;

// The frame-editing box (Panel11) beside the pages: the output frame track
// bar and number, playback, delete and clear, and the frame steps:
// duplicate, insert a blank frame, move one place earlier or later. The track bar's position p
// (1..n) is the current frame: showing it makes item p - 1 current in both
// output lists.
class FrameStrip : public CaptionPanel {
  Q_OBJECT

 public:
  explicit FrameStrip(QWidget* parent = nullptr);

  // Connects the handlers; the strip works on the host's frames from then on.
  void SetHost(FrameStripHost& host);

  // Makes the track bar follow the number of frames (at least 1) and tells
  // it by FrameCountChanged; a position beyond it moves to the last frame.
  void UpdateFrameCount();
  // Shows frame p in both panes.
  void ShowCurrentFrame();

  // The frame count followed, then frame `position` (1..n) shown: moving
  // the track bar there shows it, and at that position already it is shown
  // again.
  void ShowFrame(int position);
  // The track bar's position, the current frame.
  int Position() const;
  // The number in the frame field.
  int FrameNumber() const;
  // Whether the output frames play.
  bool Playing() const;
  // The delete, back and next buttons pressed, as far as they are enabled.
  void PressDelete();
  void PressBack();
  void PressNext();

 signals:
  // The track bar followed the number of frames (at least 1).
  void FrameCountChanged(int frames);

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
  void abbOutPreDupClick();
  void abbOutPreInsBlankClick();
  void abbOutPreEarlierClick();
  void abbOutPreLaterClick();

 private:
  int FrameCount() const;
  void ShowFrameNumber(int value);
  // Applies a playback step: the buttons, the timer and the move.
  void Apply(const PlayerStep& step);
  // After a frame step: the limit's box when it was refused, else the
  // frame at `index` (0-based) shown and everything that follows the frames.
  void FinishFrameStep(OutputStatus status, int index);

  CaptionPanel* Panel28;
  QSlider* tbOutPre;
  QLabel* Label1;
  NumberField* OutPreFrm;
  // The number of output frames, after the current one's number.
  QLabel* OutPreTotal;
  QLabel* Label10;
  QToolButton* abbOutPreStop;
  QToolButton* abbOutPrePlay;
  QToolButton* abbOutPrePause;
  QToolButton* abbOutPreRep;
  QToolButton* abbOutPreBack;
  QToolButton* abbOutPreNext;
  QToolButton* abbOutPreDel;
  QToolButton* abbOutPreClr;
  QToolButton* abbOutPreDup;
  QToolButton* abbOutPreInsBlank;
  QToolButton* abbOutPreEarlier;
  QToolButton* abbOutPreLater;
  QTimer* TimerOutPre;

  FrameStripHost* host_ = nullptr;
  PlayerButtons player_;
};

}  // namespace dw
