#pragma once

#include "core/Playback.h"

class QTimer;
class QToolButton;

namespace dw {

// A player's latching play and pause buttons and its timer, read and set
// as the playback rule sees them. The restart flag is kept here. A page
// binds one once its buttons exist.
class PlayerButtons {
 public:
  PlayerButtons() = default;
  PlayerButtons(QToolButton& play, QToolButton& pause, QTimer& timer)
      : play_(&play), pause_(&pause), timer_(&timer) {}

  PlayerState State() const;
  // Sets the buttons and the flag to the step's state and starts or stops
  // the timer; the page makes the step's move itself.
  void Apply(const PlayerStep& step);

 private:
  QToolButton* play_ = nullptr;
  QToolButton* pause_ = nullptr;
  QTimer* timer_ = nullptr;
  bool restart_ = false;
};

}  // namespace dw
