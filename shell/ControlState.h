#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dw {

// Why a group of controls is disabled: each reason code is one bit.
using ControlReasons = std::uint8_t;

// The control-state codes a handler names after changing the situation.
// Who applies them:
//   1   after an input picture is added, and after deleting one or all
//   2   when input playback starts, stops or runs out
//   4   when MkFrm changes to a valid number, and when it is left
//   8   after generating, deleting or clearing output frames, and loading a device file
//   16  when output playback starts, stops or runs out
//   32  when panel playback starts, stops or runs out, and on a page change that stops it
//   64  on every page change
//   255 whenever the effect list's selection changes
// All but 64 are applied at start-up (kStartUpControlStates).
inline constexpr int kStateInputFrames = 1;
inline constexpr int kStateInputPlayback = 2;
inline constexpr int kStateFramesToMake = 4;
inline constexpr int kStateOutputFrames = 8;
inline constexpr int kStateOutputPlayback = 16;
inline constexpr int kStatePanelPlayback = 32;
inline constexpr int kStatePage = 64;
inline constexpr int kStateEffectSlider = 255;

// The creation handler clears every group, then applies these in order.
inline constexpr std::array<int, 7> kStartUpControlStates{
    kStateInputFrames,    kStateInputPlayback, kStateFramesToMake, kStateOutputFrames,
    kStateOutputPlayback, kStatePanelPlayback, kStateEffectSlider};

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
  // Every control of the twelve groups once, in the order the groups apply
  // (0 to 11). Empty for code 255, which applies no group.
  std::vector<ControlStep> controls;
  // Code 255 only: the visibility tbEffect must take, when it differs from
  // the one it has.
  std::optional<bool> effectSliderShown;
};

// The twelve groups of command buttons with the reasons each is disabled
// for. A group without reasons is enabled.
class ControlGroups {
 public:
  static constexpr int kGroupCount = 12;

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

// tbEffect is shown only for the effects with a strength.
bool EffectSliderWanted(int effectIndex);

}  // namespace dw
