#pragma once

#include <optional>

namespace dw {

// The rule every player of the window follows (the input frames, the frame
// strip, the panel page): what play, pause, stop and a timer tick make of
// its buttons, its timer and its position. Positions run from `first` to
// `last`; a change of position shows that position.

// A player's state as its buttons hold it.
struct PlayerState {
  // The play button is down.
  bool playing = false;
  // The pause button is down.
  bool paused = false;
  // The next tick starts again at the first position.
  bool restart = false;

  friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

enum class TimerChange { kKeep, kStart, kStop };

// What one step of playback asks of the page.
struct PlayerStep {
  PlayerState state;
  TimerChange timer = TimerChange::kKeep;
  // The position to go to.
  std::optional<int> moveTo;
  // Show the position again: a restart found the player at the first one.
  bool showAgain = false;
  // Playback has stopped: by the stop button, or at the end without repeat.
  bool stopped = false;

  friend bool operator==(const PlayerStep&, const PlayerStep&) = default;
};

// How play starts.
enum class PlayStart {
  // At the first position when the last one is shown; pause is released.
  kRewindFromTheEnd,
  // Resuming when paused, else at the first position on the next tick.
  kRestartUnlessPaused,
};

// Play pressed (its button is down again whatever its flip did). `shown` is
// the number the page's frame field shows, 0 when it shows none.
PlayerStep Play(PlayerState player, PlayStart start, int shown, int first, int last);
// Pause pressed, after its button flipped: pause cannot be engaged while
// nothing plays.
PlayerStep Pause(PlayerState player);
// Stop pressed: the position stays.
PlayerStep Stop(PlayerState player);
// A timer tick at `position`: the next one, the first one again with
// `repeat`, else the end of playback with the last position kept.
PlayerStep Tick(PlayerState player, int position, int first, int last, bool repeat);

}  // namespace dw
