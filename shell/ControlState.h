#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/ControlStateCodes.h"

namespace dw {

// Why a group of controls is disabled: each reason code is one bit.
using ControlReasons = std::uint8_t;

// The creation handler clears every group, then applies these in order:
// every code but 64.
inline constexpr std::array<int, 8> kStartUpControlStates{
    kStateInputFrames,    kStateInputPlayback, kStateFramesToMake, kStateOutputFrames,
    kStateOutputPlayback, kStatePanelPlayback, kStateUndoHistory,  kStateEffectSlider};

// What the window reads from its widgets and its data before recomputing a
// reason. The defaults are those of a freshly created window.
struct WindowSituation {
  // Input frames of all sources in the input picture store.
  int inputFrames = 0;
  // abbInFramePlay is down.
  bool inputPlaying = false;
  // Position of udGetFrm, the number of frames to make.
  int framesToMake = 30;
  // Frames in the output frame list.
  int outputFrames = 0;
  // abbOutPrePlay is down.
  bool outputPlaying = false;
  // abbPPlay is down.
  bool panelPlaying = false;
  bool inputPageActive = true;
  // abbCutE is down.
  bool endAreaDown = false;
  // Snapshots in the undo history.
  int undoSnapshots = 0;
  // Selected position of cbEffect; -1 when none is selected.
  int effectIndex = 0;
  // tbEffect is shown now; it is laid out shown.
  bool effectSliderShown = true;
};

// One control of a group and the enabled state that applying the groups
// leaves it in.
struct ControlStep {
  int group = 0;
  std::string_view control;
  bool enabled = true;
  // Set only for abbCutE: it is down while its group is disabled, so it is
  // released and its click handler runs (committing the end area) before it
  // is disabled.
  bool releaseFirst = false;
};

// What the window does after SetControlState.
struct ControlUpdate {
  // Every control of the groups once, in the order the groups apply (0 to
  // 12). Empty for code 255, which applies no group.
  std::vector<ControlStep> controls;
  // Code 255 only: the visibility tbEffect must take, when it differs from
  // the one it has.
  std::optional<bool> effectSliderShown;
};

// The groups of command buttons with the reasons each is disabled for. A
// group without reasons is enabled.
class ControlGroups {
 public:
  static constexpr int kGroupCount = 13;

  // Starts with every group enabled.
  ControlGroups() = default;

  void Clear();

  // Recomputes the reason `code` from `situation` and applies all groups. A
  // code that names no reason recomputes nothing and still applies them.
  ControlUpdate SetControlState(int code, const WindowSituation& situation);

  const std::array<ControlReasons, kGroupCount>& Reasons() const { return reasons_; }

 private:
  void Hold(int code, std::initializer_list<int> groups, bool condition);
  std::vector<ControlStep> Apply(bool endAreaDown) const;

  std::array<ControlReasons, kGroupCount> reasons_{};
};

// The names of a group's controls, as their widgets are named; empty for a
// number that is no group.
std::span<const std::string_view> GroupControls(int group);

}  // namespace dw
