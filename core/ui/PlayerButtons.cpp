#include "core/ui/PlayerButtons.h"

#include <QTimer>
#include <QToolButton>

namespace dw {

PlayerState PlayerButtons::State() const {
  return {play_->isChecked(), pause_->isChecked(), restart_};
}

void PlayerButtons::Apply(const PlayerStep& step) {
  play_->setChecked(step.state.playing);
  pause_->setChecked(step.state.paused);
  restart_ = step.state.restart;
  // Starting a running timer again only when asked: a repeating timer keeps
  // to its interval, and a tick that comes due while a slow one still runs
  // is dropped by the event loop, never queued.
  if (step.timer == TimerChange::kStart) timer_->start();
  if (step.timer == TimerChange::kStop) timer_->stop();
}

}  // namespace dw
