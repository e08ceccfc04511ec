/*
 * Computes each playback step as a new state plus requests for the page, holding nothing between
 * calls. Play may leave a restart pending, which the next Tick uses up before it advances
 * normally.
 */
#include "core/Playback.h"

namespace dw {

PlayerStep Play(PlayerState player, PlayStart start, int shown, int first, int last) {
  PlayerStep step{player, TimerChange::kStart};
  step.state.playing = true;
  if (start == PlayStart::kRewindFromTheEnd) {
    step.state.paused = false;
    // Moves at once, without waiting for a tick.
    if (shown == last) step.moveTo = first;
  } else if (player.paused) {
    step.state.paused = false;
  } else {
    step.state.restart = true;
  }
  return step;
}

PlayerStep Pause(PlayerState player) {
  PlayerStep step{player};
  if (!player.playing) {
    step.state.paused = false;
  } else {
    // The button has already flipped, so paused here means pause was just engaged.
    step.timer = player.paused ? TimerChange::kStop : TimerChange::kStart;
  }
  return step;
}

PlayerStep Stop(PlayerState player) {
  PlayerStep step{player};
  // Reported even when nothing was playing.
  step.stopped = true;
  if (player.playing) {
    step.timer = TimerChange::kStop;
    step.state.playing = false;
    step.state.paused = false;
  }
  return step;
}

PlayerStep Tick(PlayerState player, int position, int first, int last, bool repeat) {
  PlayerStep step{player};
  if (player.restart) {
    step.state.restart = false;
    if (position == first) {
      // Moving to the same position would be no change, so showing it is asked for separately.
      step.showAgain = true;
    } else {
      step.moveTo = first;
    }
  } else if (position + 1 <= last) {
    step.moveTo = position + 1;
  } else if (repeat) {
    step.moveTo = first;
  } else {
    step.timer = TimerChange::kStop;
    step.state.playing = false;
    step.stopped = true;
  }
  return step;
}

}  // namespace dw
