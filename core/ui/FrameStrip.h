#pragma once

#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "core/ui/CaptionPanel.h"
#include "core/ui/NumberField.h"

namespace dw {

// The frame-editing box (Panel11) beside the pages: the output frame track
// bar and number, playback, delete and clear.
class FrameStrip : public CaptionPanel {
  Q_OBJECT

 public:
  explicit FrameStrip(QWidget* parent = nullptr);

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
};

}  // namespace dw
