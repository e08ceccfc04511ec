/*
 * Works out which command buttons are enabled when several independent reasons can disable them.
 * Each group of controls has a byte of reason bits; a call with a state code sets or clears that
 * code's bit in the groups it concerns, and then a step is listed for every control of every
 * group. A group is enabled only while its byte is zero, so the end of one reason does not enable
 * a button that another still holds. No widget is touched here: the caller carries out the
 * returned steps. Bits persist between calls, so a changed situation counts only once its own code
 * is passed.
 */
#include "shell/ControlState.h"

#include "edit/ApplyEffect.h"
#include "edit/OutputFrames.h"

namespace dw {
namespace {

// Index of the group that holds abbCutE; it must match that group's place in kGroups.
constexpr int kEndAreaGroup = 6;

constexpr std::string_view kGroup0[] = {"abbInPic"};
constexpr std::string_view kGroup1[] = {"abbDelPic", "abbInClr"};
constexpr std::string_view kGroup2[] = {"abbFLoad"};
constexpr std::string_view kGroup3[] = {"abbFSave"};
constexpr std::string_view kGroup4[] = {"abbInFrameStop", "abbInFramePlay", "abbInFramePause",
                                        "abbInFrameTop",  "abbInFrameBack", "abbInFrameNext",
                                        "abbInFrameEnd"};
constexpr std::string_view kGroup5[] = {"abbCutS"};
constexpr std::string_view kGroup6[] = {"abbCutE"};
constexpr std::string_view kGroup7[] = {"abbExecute"};
// The dot page edits device frames as text insertion does, so its canvas and
// tools follow the insert buttons.
constexpr std::string_view kGroup8[] = {
    "sbDesideEf",  "abbDesideEfA", "abbPaletteOk", "abbInsFont", "abbInsFontA", "LeadDots",
    "abbDotPen",   "abbDotLine",   "abbDotRect",   "abbDotFill", "abbDotPick",  "abbDotSelect",
    "abbDotFlipH", "abbDotFlipV",  "abbDotInvert", "abbDotCopy", "abbDotPaste", "abbDotErase"};
constexpr std::string_view kGroup9[] = {"abbOutPreStop", "abbOutPrePlay", "abbOutPrePause",
                                        "abbOutPreBack", "abbOutPreNext", "abbDotBack",
                                        "abbDotNext"};
// The frame steps change the frames as deleting does.
constexpr std::string_view kGroup10[] = {"abbOutPreDel",      "abbOutPreClr",     "abbOutPreDup",
                                         "abbOutPreInsBlank", "abbOutPreEarlier", "abbOutPreLater"};
constexpr std::string_view kGroup11[] = {"abbPStop", "abbPPlay", "abbPPause"};
// Both UNDO buttons share one history.
constexpr std::string_view kGroup12[] = {"abbUndo", "abbUndo2", "abbUndo3"};

// The position in this table is the group number used by the Hold calls and by reasons_, so a new
// group belongs at the end, with kGroupCount raised to match.
constexpr std::array<std::span<const std::string_view>, ControlGroups::kGroupCount> kGroups = {
    kGroup0, kGroup1, kGroup2, kGroup3,  kGroup4,  kGroup5, kGroup6,
    kGroup7, kGroup8, kGroup9, kGroup10, kGroup11, kGroup12};

// What output playback and panel playback each disable.
constexpr std::initializer_list<int> kPlaybackGroups = {2, 3, 5, 6, 7, 8, 10};

}  // namespace

// Only the reasons are reset; the controls follow when the next call returns steps.
void ControlGroups::Clear() { reasons_.fill(0); }

ControlUpdate ControlGroups::SetControlState(int code, const WindowSituation& situation) {
  switch (code) {
    case kStateInputFrames:
      Hold(code, {1, 5, 6, 7}, situation.inputFrames == 0);
      // One frame leaves nothing to play or step through: with 1 input frame group 4 stays held,
      // while groups 1, 5, 6 and 7 lose this reason.
      Hold(code, {4}, situation.inputFrames == 0 || situation.inputFrames == 1);
      break;
    case kStateInputPlayback:
      Hold(code, {0, 1, 5, 6, 7}, situation.inputPlaying);
      break;
    case kStateFramesToMake:
      // Holds group 6 without group 5, so abbCutS can stay enabled while abbCutE is disabled.
      Hold(code, {6}, situation.framesToMake == 1);
      break;
    case kStateOutputFrames:
      Hold(code, {3, 8, 9, 10, 11}, situation.outputFrames == 0);
      // The same bit serves a different condition here: an empty list holds the groups above, a
      // full one holds abbFLoad.
      Hold(code, {2}, situation.outputFrames >= OutputFrames::kMaxFrames);
      break;
    case kStateOutputPlayback:
      Hold(code, kPlaybackGroups, situation.outputPlaying);
      break;
    case kStatePanelPlayback:
      // Same groups as output playback but another bit, so stopping one playback leaves them
      // disabled while the other still runs.
      Hold(code, kPlaybackGroups, situation.panelPlaying);
      break;
    case kStatePage:
      Hold(code, {0, 1}, !situation.inputPageActive);
      break;
    case kStateUndoHistory:
      Hold(code, {12}, situation.undoSnapshots == 0);
      break;
    // Returns before Hold and Apply. As a reason, code 255 would set all eight bits of a group at
    // once. The result stays empty when the slider already has the wanted visibility.
    case kStateEffectSlider: {
      ControlUpdate update;
      const bool wanted = TakesStrength(EffectForItem(situation.effectIndex));
      if (wanted != situation.effectSliderShown) update.effectSliderShown = wanted;
      return update;
    }
    default:
      break;
  }
  return {Apply(situation.endAreaDown), std::nullopt};
}

void ControlGroups::Hold(int code, std::initializer_list<int> groups, bool condition) {
  // A reason code must be a single bit of at most 128; a higher bit would be lost in this cast and
  // hold nothing.
  const auto bit = static_cast<ControlReasons>(code);
  for (const int group : groups) {
    if (condition) {
      reasons_[group] |= bit;
    } else {
      // Clears this reason only: a byte of 5 with bit 1 cleared becomes 4, and the group stays
      // disabled.
      reasons_[group] &= static_cast<ControlReasons>(~bit);
    }
  }
}

// Enabling group 5 enables both area buttons and group 6 only ever disables
// the end-area button. Every reason that group 5 holds group 6 holds too, so
// each button ends enabled exactly when its own group is, and abbCutE is
// listed with group 6.
std::vector<ControlStep> ControlGroups::Apply(bool endAreaDown) const {
  std::vector<ControlStep> steps;
  for (int group = 0; group < kGroupCount; ++group) {
    const bool enabled = reasons_[group] == 0;
    for (const std::string_view control : kGroups[group]) {
      // Group 6 has a single control, so the flag can fall on abbCutE alone.
      const bool release = group == kEndAreaGroup && !enabled && endAreaDown;
      steps.push_back({group, control, enabled, release});
    }
  }
  return steps;
}

std::span<const std::string_view> GroupControls(int group) {
  if (group < 0 || group >= ControlGroups::kGroupCount) return {};
  // The span points into the constant tables above, so it stays valid for the whole run.
  return kGroups[group];
}

}  // namespace dw
