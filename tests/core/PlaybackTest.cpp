#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "core/Playback.h"

namespace dw {

void PrintTo(const PlayerState& state, std::ostream* out) {
  *out << "{playing " << state.playing << ", paused " << state.paused << ", restart "
       << state.restart << "}";
}

void PrintTo(const PlayerStep& step, std::ostream* out) {
  PrintTo(step.state, out);
  *out << " timer " << static_cast<int>(step.timer) << " move " << (step.moveTo ? *step.moveTo : -1)
       << " again " << step.showAgain << " stopped " << step.stopped;
}

namespace {

constexpr PlayerState kStopped{false, false, false};
constexpr PlayerState kPlaying{true, false, false};
constexpr PlayerState kPaused{true, true, false};
constexpr PlayerState kRestarting{true, false, true};

PlayerStep Step(PlayerState state, TimerChange timer, std::optional<int> moveTo = std::nullopt,
                bool showAgain = false, bool stopped = false) {
  return {state, timer, moveTo, showAgain, stopped};
}

struct Case {
  const char* name;
  PlayerStep step;
  PlayerStep expected;
};

void ExpectSteps(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.step, c.expected) << c.name;
}

// The input view and the frame strip: play from the last frame starts again
// at the first; play always releases pause.
TEST(Playback, PlayFromTheEndRewinds) {
  const auto play = [](PlayerState state, int shown) {
    return Play(state, PlayStart::kRewindFromTheEnd, shown, 1, 3);
  };
  ExpectSteps({
      {"stopped in the middle", play(kStopped, 2), Step(kPlaying, TimerChange::kStart)},
      {"stopped at the last", play(kStopped, 3), Step(kPlaying, TimerChange::kStart, 1)},
      {"while playing", play(kPlaying, 2), Step(kPlaying, TimerChange::kStart)},
      {"paused", play(kPaused, 2), Step(kPlaying, TimerChange::kStart)},
      {"paused at the last", play(kPaused, 3), Step(kPlaying, TimerChange::kStart, 1)},
      {"field showing no number", play(kStopped, 0), Step(kPlaying, TimerChange::kStart)},
  });
}

// The panel page: play resumes a pause, and otherwise starts again at the
// first frame on the next tick, also while playing.
TEST(Playback, PlayRestartsUnlessPaused) {
  const auto play = [](PlayerState state) {
    return Play(state, PlayStart::kRestartUnlessPaused, 3, 1, 3);
  };
  ExpectSteps({
      {"stopped", play(kStopped), Step(kRestarting, TimerChange::kStart)},
      {"while playing", play(kPlaying), Step(kRestarting, TimerChange::kStart)},
      {"paused", play(kPaused), Step(kPlaying, TimerChange::kStart)},
  });
}

TEST(Playback, PauseTogglesOnlyWhilePlayingAndStopAlwaysEnds) {
  ExpectSteps({
      // The pause button has flipped already.
      {"pause down while playing", Pause(kPaused), Step(kPaused, TimerChange::kStop)},
      {"pause up again", Pause(kPlaying), Step(kPlaying, TimerChange::kStart)},
      {"pause while stopped springs back", Pause({false, true, false}),
       Step(kStopped, TimerChange::kKeep)},
      {"stop while playing", Stop(kPlaying), Step(kStopped, TimerChange::kStop, {}, false, true)},
      {"stop while paused", Stop(kPaused), Step(kStopped, TimerChange::kStop, {}, false, true)},
      {"stop while stopped", Stop(kStopped), Step(kStopped, TimerChange::kKeep, {}, false, true)},
  });
}

TEST(Playback, ATickGoesOnWrapsWithRepeatOrEnds) {
  ExpectSteps({
      {"to the next", Tick(kPlaying, 2, 1, 3, false), Step(kPlaying, TimerChange::kKeep, 3)},
      {"at the last", Tick(kPlaying, 3, 1, 3, false),
       Step(kStopped, TimerChange::kStop, {}, false, true)},
      {"at the last with repeat", Tick(kPlaying, 3, 1, 3, true),
       Step(kPlaying, TimerChange::kKeep, 1)},
      {"one frame", Tick(kPlaying, 1, 1, 1, false),
       Step(kStopped, TimerChange::kStop, {}, false, true)},
      {"one frame with repeat", Tick(kPlaying, 1, 1, 1, true),
       Step(kPlaying, TimerChange::kKeep, 1)},
      // An empty frame strip counts no frames while its track bar shows 1.
      {"no frames", Tick(kPlaying, 1, 1, 0, false),
       Step(kStopped, TimerChange::kStop, {}, false, true)},
      {"a range not from 1", Tick(kPlaying, 7, 5, 9, false), Step(kPlaying, TimerChange::kKeep, 8)},
  });
}

// After a restart the first tick shows the first frame, drawing it again
// when it is shown already, and playback goes on from there.
TEST(Playback, TheFirstTickAfterARestartShowsTheFirstPosition) {
  ExpectSteps({
      {"elsewhere", Tick(kRestarting, 3, 1, 3, false), Step(kPlaying, TimerChange::kKeep, 1)},
      {"at the first", Tick(kRestarting, 1, 1, 3, false),
       Step(kPlaying, TimerChange::kKeep, {}, true)},
      {"one frame", Tick(kRestarting, 1, 1, 1, false),
       Step(kPlaying, TimerChange::kKeep, {}, true)},
  });
}

// One frame on the panel page: play shows it at the first tick and stops at
// the second; with repeat it keeps running.
TEST(Playback, OneFramePlaysOnceOrKeepsRunning) {
  for (const bool repeat : {false, true}) {
    SCOPED_TRACE(repeat);
    PlayerStep step = Play(kStopped, PlayStart::kRestartUnlessPaused, 1, 1, 1);
    step = Tick(step.state, 1, 1, 1, repeat);
    EXPECT_TRUE(step.showAgain);
    EXPECT_FALSE(step.stopped);
    step = Tick(step.state, 1, 1, 1, repeat);
    EXPECT_EQ(step.stopped, !repeat);
    EXPECT_EQ(step.state.playing, repeat);
  }
}

}  // namespace
}  // namespace dw
