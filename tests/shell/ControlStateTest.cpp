/*
 * Checks which window controls ControlGroups leaves enabled as the window's situation changes.
 * SetControlState takes a code naming one reason, recomputes that reason's bit in the groups from
 * the given WindowSituation, and returns the steps the window is to apply; a control is enabled
 * while its group holds no bit. Code 255 is different: it concerns the effect slider and touches
 * no group. The bits stay in the object between calls, so the order of calls matters, and many
 * tests begin by running the start-up codes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/ControlState.h"

namespace dw {
namespace {

using Names = std::vector<std::string>;

// The enabled state of every control after the window applied `update`.
std::map<std::string, bool> EnabledByName(const ControlUpdate& update) {
  // A control listed twice would keep just its last state here, so duplicates do not show; the
  // order test below catches them.
  std::map<std::string, bool> enabled;
  for (const ControlStep& step : update.controls) enabled[std::string(step.control)] = step.enabled;
  return enabled;
}

std::set<int> GroupsHolding(const ControlGroups& groups, int code) {
  std::set<int> holding;
  for (int group = 0; group < ControlGroups::kGroupCount; ++group) {
    // Each group holds a mask with one bit per reason. A mask of 5 counts as holding codes 1 and
    // 4, but not 2.
    if ((groups.Reasons()[group] & code) != 0) holding.insert(group);
  }
  return holding;
}

// Returns a pointer into `update`, so the update must outlive it; null means that no step names
// the control. Within one update, such pointers can be compared to tell which step comes first.
const ControlStep* StepOf(const ControlUpdate& update, std::string_view control) {
  for (const ControlStep& step : update.controls) {
    if (step.control == control) return &step;
  }
  return nullptr;
}

void ExpectEnabled(const ControlUpdate& update, const Names& controls, bool enabled) {
  const std::map<std::string, bool> byName = EnabledByName(update);
  for (const std::string& control : controls) {
    SCOPED_TRACE(control);
    // Checked before at(), which would throw for a missing name. ASSERT leaves this helper only,
    // so the calling test carries on after a failure.
    ASSERT_EQ(byName.count(control), 1U);
    EXPECT_EQ(byName.at(control), enabled);
  }
}

const Names kInputNavigation = {"abbInFrameStop", "abbInFramePlay", "abbInFramePause",
                                "abbInFrameTop",  "abbInFrameBack", "abbInFrameNext",
                                "abbInFrameEnd"};
const Names kFrameEditing = {
    "sbDesideEf",  "abbDesideEfA", "abbPaletteOk", "abbInsFont", "abbInsFontA", "LeadDots",
    "abbDotPen",   "abbDotLine",   "abbDotRect",   "abbDotFill", "abbDotPick",  "abbDotSelect",
    "abbDotFlipH", "abbDotFlipV",  "abbDotInvert", "abbDotCopy", "abbDotPaste", "abbDotErase"};
const Names kOutputPlayback = {"abbOutPreStop", "abbOutPrePlay", "abbOutPrePause", "abbOutPreBack",
                               "abbOutPreNext", "abbDotBack",    "abbDotNext"};
const Names kFrameSteps = {"abbOutPreDel",      "abbOutPreClr",     "abbOutPreDup",
                           "abbOutPreInsBlank", "abbOutPreEarlier", "abbOutPreLater"};
// Every control the groups name.
constexpr std::size_t kGroupedControls = 52;
const Names kPanelPlayback = {"abbPStop", "abbPPlay", "abbPPause"};

// Keeps the order of the parts and does not remove duplicates, because the order test compares the
// result element by element.
Names Join(std::initializer_list<Names> parts) {
  Names all;
  for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(ControlState, ListsEveryControlOnceInGroupOrder) {
  ControlGroups groups;
  // Code 0 names no reason, so no group changes, yet the update must still list every control.
  const ControlUpdate update = groups.SetControlState(0, WindowSituation{});
  Names order;
  std::vector<int> groupOfStep;
  for (const ControlStep& step : update.controls) {
    order.emplace_back(step.control);
    groupOfStep.push_back(step.group);
  }
  // The parts add up to 5 + 7 + 3 + 18 + 7 + 6 + 3 + 3 = 52 names, the value of kGroupedControls.
  const Names expected = Join({{"abbInPic", "abbDelPic", "abbInClr", "abbFLoad", "abbFSave"},
                               kInputNavigation,
                               {"abbCutS", "abbCutE", "abbExecute"},
                               kFrameEditing,
                               kOutputPlayback,
                               kFrameSteps,
                               kPanelPlayback,
                               {"abbUndo", "abbUndo2", "abbUndo3"}});
  EXPECT_EQ(order, expected);
  // Groups of the first 15 names above: abbInPic alone in 0, the two delete buttons in 1, loading
  // in 2, saving in 3, the seven navigation buttons in 4, then abbCutS, abbCutE and abbExecute in
  // 5, 6 and 7.
  std::vector<int> expectedGroups = {0, 1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 5, 6, 7};
  const auto addGroup = [&](int group, const Names& names) {
    // Appends the group number once per name, so addGroup(10, kFrameSteps) adds six tens.
    expectedGroups.insert(expectedGroups.end(), names.size(), group);
  };
  addGroup(8, kFrameEditing);
  addGroup(9, kOutputPlayback);
  addGroup(10, kFrameSteps);
  addGroup(11, kPanelPlayback);
  addGroup(12, {"abbUndo", "abbUndo2", "abbUndo3"});
  EXPECT_EQ(groupOfStep, expectedGroups);
  // GroupControls must agree with the steps for each group, in content and in order.
  for (int group = 0; group < ControlGroups::kGroupCount; ++group) {
    std::vector<std::string_view> listed;
    for (const ControlStep& step : update.controls) {
      if (step.group == group) listed.push_back(step.control);
    }
    const auto names = GroupControls(group);
    EXPECT_EQ(listed, std::vector<std::string_view>(names.begin(), names.end())) << group;
  }
  // Valid groups run from 0 to 12; a number on either side gives an empty list instead of failing.
  EXPECT_TRUE(GroupControls(-1).empty());
  EXPECT_TRUE(GroupControls(13).empty());
}

struct ReasonCase {
  const char* what;
  int code;
  WindowSituation situation;
  // The groups that must hold `code` in this situation. Groups not named here must not hold it.
  std::set<int> holding;
};

const std::vector<ReasonCase>& ReasonCases() {
  // Each case sets just the field its reason depends on and leaves the rest at their defaults. The
  // values sit around the limits: 0 input frames hold five groups, 1 holds only the navigation in
  // group 4, and 2 hold none; 89 output frames hold nothing, while 90 hold group 2, which is
  // loading.
  static const std::vector<ReasonCase> cases = {
      {"no input frame", 1, {.inputFrames = 0}, {1, 4, 5, 6, 7}},
      {"one input frame", 1, {.inputFrames = 1}, {4}},
      {"two input frames", 1, {.inputFrames = 2}, {}},
      {"many input frames", 1, {.inputFrames = 5000}, {}},
      {"input playing", 2, {.inputPlaying = true}, {0, 1, 5, 6, 7}},
      {"input stopped", 2, {.inputPlaying = false}, {}},
      {"make 1 frame", 4, {.framesToMake = 1}, {6}},
      {"make 2 frames", 4, {.framesToMake = 2}, {}},
      {"make 30 frames", 4, {.framesToMake = 30}, {}},
      {"make 90 frames", 4, {.framesToMake = 90}, {}},
      {"no output frame", 8, {.outputFrames = 0}, {3, 8, 9, 10, 11}},
      {"one output frame", 8, {.outputFrames = 1}, {}},
      {"89 output frames", 8, {.outputFrames = 89}, {}},
      {"90 output frames", 8, {.outputFrames = 90}, {2}},
      {"91 output frames", 8, {.outputFrames = 91}, {2}},
      {"output playing", 16, {.outputPlaying = true}, {2, 3, 5, 6, 7, 8, 10}},
      {"output stopped", 16, {.outputPlaying = false}, {}},
      {"panel playing", 32, {.panelPlaying = true}, {2, 3, 5, 6, 7, 8, 10}},
      {"panel stopped", 32, {.panelPlaying = false}, {}},
      {"another page", 64, {.inputPageActive = false}, {0, 1}},
      {"input page", 64, {.inputPageActive = true}, {}},
      {"nothing to undo", 128, {.undoSnapshots = 0}, {12}},
      {"one snapshot", 128, {.undoSnapshots = 1}, {}},
      {"ten snapshots", 128, {.undoSnapshots = 10}, {}},
  };
  return cases;
}

// Each reason's groups follow only the situation it is recomputed from, not
// what the same reason held before.
TEST(ControlState, EveryReasonHoldsExactlyItsGroups) {
  for (const ReasonCase& now : ReasonCases()) {
    for (const ReasonCase& before : ReasonCases()) {
      // Pairs each case with all cases of the same code, itself included: the four cases of code 1
      // give 16 pairs. A bit that is set but never cleared would show up here.
      if (before.code != now.code) continue;
      SCOPED_TRACE(testing::Message() << now.what << " after " << before.what);
      ControlGroups groups;
      groups.SetControlState(before.code, before.situation);
      const ControlUpdate update = groups.SetControlState(now.code, now.situation);

      EXPECT_EQ(GroupsHolding(groups, now.code), now.holding);
      for (int group = 0; group < ControlGroups::kGroupCount; ++group) {
        // Masking out the tested bit leaves zero only if the two calls set no other reason.
        EXPECT_EQ(groups.Reasons()[group] & ~now.code, 0) << "group " << group;
      }
      ASSERT_EQ(update.controls.size(), kGroupedControls);
      for (const ControlStep& step : update.controls) {
        // No other reason is in place, so this one alone decides whether a group's controls are
        // enabled.
        EXPECT_EQ(step.enabled, now.holding.count(step.group) == 0) << step.control;
        // Stays false even where group 6 is disabled, because none of these situations has the end
        // area button down.
        EXPECT_FALSE(step.releaseFirst) << step.control;
      }
      EXPECT_FALSE(update.effectSliderShown.has_value());
    }
  }
}

TEST(ControlState, ReasonsOfDifferentCodesAreKeptApart) {
  ControlGroups groups;
  // Codes 16 and 32 hold the same seven groups, so their bits overlap fully. Group 5 goes from 16
  // to 48 with the second call, and the third must take it back to 16, not to 0.
  groups.SetControlState(16, {.outputFrames = 5, .outputPlaying = true});
  groups.SetControlState(32, {.outputFrames = 5, .outputPlaying = true, .panelPlaying = true});
  // Panel playback stops while output playback still runs.
  ControlUpdate update = groups.SetControlState(32, {.outputFrames = 5, .outputPlaying = true});
  ExpectEnabled(update, {"abbFLoad", "abbFSave", "abbCutS", "abbCutE", "abbExecute"}, false);
  EXPECT_EQ(GroupsHolding(groups, 16), (std::set<int>{2, 3, 5, 6, 7, 8, 10}));
  EXPECT_TRUE(GroupsHolding(groups, 32).empty());
  // With the last bit gone the masks are zero, and only now do the controls come back.
  update = groups.SetControlState(16, {.outputFrames = 5});
  ExpectEnabled(update, {"abbFLoad", "abbFSave", "abbCutS", "abbCutE", "abbExecute"}, true);
}

class ControlStateEdges : public testing::Test {
 protected:
  // Runs the start-up codes for one situation and returns the last update that lists controls. The
  // sequence ends with 255, whose update has no controls, so the result is the one from code 128,
  // taken when all the earlier reasons are in place.
  ControlUpdate StartUp(const WindowSituation& situation) {
    // Code 64 is not among the start-up codes, so a bit it left behind would survive without this.
    groups_.Clear();
    ControlUpdate last;
    for (const int code : kStartUpControlStates) {
      ControlUpdate update = groups_.SetControlState(code, situation);
      if (!update.controls.empty()) last = update;
    }
    return last;
  }

  ControlGroups groups_;
};

TEST_F(ControlStateEdges, StartUpLeavesOnlyLoadingEnabled) {
  EXPECT_EQ(kStartUpControlStates, (std::array<int, 8>{1, 2, 4, 8, 16, 32, 128, 255}));
  // Whatever the groups held before is cleared first.
  groups_.SetControlState(2, {.inputPlaying = true});
  groups_.SetControlState(64, {.inputPageActive = false});

  const ControlUpdate update = StartUp(WindowSituation{});
  std::set<std::string> enabled;
  for (const auto& [control, isEnabled] : EnabledByName(update)) {
    if (isEnabled) enabled.insert(control);
  }
  // In an empty window code 1 holds groups 1, 4, 5, 6 and 7, code 8 holds 3, 8, 9, 10 and 11, and
  // code 128 holds 12. That leaves groups 0 and 2, which have one control each.
  EXPECT_EQ(enabled, (std::set<std::string>{"abbInPic", "abbFLoad"}));
  EXPECT_EQ(GroupsHolding(groups_, 2), std::set<int>{});
  EXPECT_EQ(GroupsHolding(groups_, 64), std::set<int>{});
  // The laid-out slider is hidden for the first effect.
  const ControlUpdate slider = groups_.SetControlState(255, WindowSituation{});
  EXPECT_EQ(slider.effectSliderShown, std::optional<bool>(false));
}

TEST_F(ControlStateEdges, OneSingleFrameInputLeavesOnlyNavigationDisabled) {
  ControlUpdate update = StartUp(WindowSituation{});
  const Names inputCommands = {"abbDelPic", "abbInClr", "abbCutS", "abbCutE", "abbExecute"};
  ExpectEnabled(update, Join({inputCommands, kInputNavigation}), false);

  // Only code 1 is recomputed; the other bits remain from start-up. One frame frees groups 1, 5, 6
  // and 7 but keeps group 4, as there is nothing to navigate to.
  update = groups_.SetControlState(1, {.inputFrames = 1});
  ExpectEnabled(update, inputCommands, true);
  ExpectEnabled(update, kInputNavigation, false);

  update = groups_.SetControlState(1, {.inputFrames = 2});
  ExpectEnabled(update, Join({inputCommands, kInputNavigation}), true);
}

TEST_F(ControlStateEdges, LoadingStopsAtNinetyOutputFrames) {
  StartUp(WindowSituation{});
  ExpectEnabled(groups_.SetControlState(8, {.outputFrames = 90}), {"abbFLoad"}, false);
  // Dropping from 90 to 89 must clear the bit again, so the limit works in both directions.
  ExpectEnabled(groups_.SetControlState(8, {.outputFrames = 89}), {"abbFLoad"}, true);
}

TEST_F(ControlStateEdges, EmptyOutputListDisablesWhatWorksOnFrames) {
  StartUp({.inputFrames = 3});
  // Names from groups 3, 8, 9, 10 and 11, the five that code 8 holds while there is no output
  // frame.
  const Names frameCommands = Join({{"abbFSave", "abbOutPreDel", "abbOutPreClr"},
                                    kFrameEditing,
                                    kOutputPlayback,
                                    kPanelPlayback});
  ExpectEnabled(groups_.SetControlState(8, {.inputFrames = 3, .outputFrames = 0}), frameCommands,
                false);
  ExpectEnabled(groups_.SetControlState(8, {.inputFrames = 3, .outputFrames = 1}), frameCommands,
                true);
}

TEST_F(ControlStateEdges, PlaybackDisablesEditingButNotThePlaybackButtons) {
  const Names blocked = Join(
      {{"abbFLoad", "abbFSave", "abbCutS", "abbCutE", "abbExecute", "abbOutPreDel", "abbOutPreClr"},
       kFrameEditing});
  const Names playback = Join({kOutputPlayback, kPanelPlayback, kInputNavigation});
  // Both codes hold the same groups, so one list of blocked controls serves for both.
  for (const int code : {16, 32}) {
    SCOPED_TRACE(code);
    // Starting over for each code keeps the bits of the previous round out of this one.
    StartUp({.inputFrames = 10, .outputFrames = 20});
    const WindowSituation playing = {.inputFrames = 10,
                                     .outputFrames = 20,
                                     .outputPlaying = code == 16,
                                     .panelPlaying = code == 32};
    ControlUpdate update = groups_.SetControlState(code, playing);
    ExpectEnabled(update, blocked, false);
    // These controls are in groups 0, 1, 4, 9 and 11, which neither code holds, so playback can
    // still be stopped or paused.
    ExpectEnabled(update, Join({playback, {"abbInPic", "abbDelPic", "abbInClr"}}), true);
    // Both playing flags are back to false here, so whichever code is recomputed must clear its
    // bit.
    update = groups_.SetControlState(code, {.inputFrames = 10, .outputFrames = 20});
    ExpectEnabled(update, blocked, true);
  }
}

TEST_F(ControlStateEdges, OtherPagesDisableTheInputPictureButtons) {
  const Names inputPictures = {"abbInPic", "abbDelPic", "abbInClr"};
  StartUp({.inputFrames = 4});
  ExpectEnabled(groups_.SetControlState(64, {.inputFrames = 4, .inputPageActive = false}),
                inputPictures, false);
  ExpectEnabled(groups_.SetControlState(64, {.inputFrames = 4}), inputPictures, true);

  // Back on the input page another reason still holds the delete buttons.
  StartUp(WindowSituation{});
  // Group 1 already holds bit 1 because there is no input. Leaving the page makes its mask 65 and
  // coming back makes it 1 again, so its buttons stay disabled, while group 0 goes from 64 to 0.
  groups_.SetControlState(64, {.inputPageActive = false});
  const ControlUpdate update = groups_.SetControlState(64, WindowSituation{});
  ExpectEnabled(update, {"abbInPic"}, true);
  ExpectEnabled(update, {"abbDelPic", "abbInClr"}, false);
}

TEST(ControlStateAreaButtons, EndAreaButtonIsReleasedBeforeItIsDisabled) {
  ControlGroups groups;
  groups.SetControlState(1, {.inputFrames = 50});
  // Making one frame holds group 6 alone, so abbCutE is disabled while abbCutS stays enabled.
  // Since the end button is down at that moment, its step must ask for a release first.
  const ControlUpdate update =
      groups.SetControlState(4, {.inputFrames = 50, .framesToMake = 1, .endAreaDown = true});

  const ControlStep* start = StepOf(update, "abbCutS");
  const ControlStep* end = StepOf(update, "abbCutE");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(start->enabled);
  EXPECT_FALSE(end->enabled);
  EXPECT_TRUE(end->releaseFirst);
  // Released in group 6's turn: after the start button, before generation.
  EXPECT_LT(start, end);
  EXPECT_LT(end, StepOf(update, "abbExecute"));
  for (const ControlStep& step : update.controls) {
    if (&step != end) {
      EXPECT_FALSE(step.releaseFirst) << step.control;
    }
  }
}

TEST(ControlStateAreaButtons, ReleaseOnlyWhenDownAndDisabled) {
  struct Case {
    const char* what;
    WindowSituation situation;
    // Passed in the last of the three calls, the one whose update is checked.
    int code;
    bool release;
  };
  // A release needs both conditions: the button is down and group 6 holds some reason. In the
  // first case framesToMake keeps its default, which does not block group 6, so a button that is
  // down is left alone.
  const Case cases[] = {
      {"down, group enabled", {.inputFrames = 9, .endAreaDown = true}, 4, false},
      {"up, group disabled", {.inputFrames = 9, .framesToMake = 1}, 4, false},
      {"down, disabled by input playback",
       {.inputFrames = 9, .inputPlaying = true, .endAreaDown = true},
       2,
       true},
      {"down, disabled by panel playback",
       {.inputFrames = 9, .panelPlaying = true, .endAreaDown = true},
       32,
       true},
      // The action runs on every application, whichever reason was recomputed.
      {"down, disabled earlier, unknown code",
       {.inputFrames = 9, .framesToMake = 1, .endAreaDown = true},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControlGroups groups;
    groups.SetControlState(1, c.situation);
    // Recomputes the frame count reason without the button being down. In the last case this
    // leaves bit 4 in group 6, so the call with code 0 finds the group already disabled.
    groups.SetControlState(4, {.inputFrames = 9, .framesToMake = c.situation.framesToMake});
    const ControlUpdate update = groups.SetControlState(c.code, c.situation);
    const ControlStep* end = StepOf(update, "abbCutE");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->releaseFirst, c.release);
  }
}

// Over every combination of the situations that touch the area buttons,
// abbCutS is enabled exactly when group 5 is empty and abbCutE exactly when
// group 6 is, and group 5 never holds a reason that group 6 lacks.
TEST(ControlStateAreaButtons, EachButtonFollowsItsOwnGroup) {
  // The loops cover 3 * 2 * 2 * 2 * 2 = 48 situations. One input frame is included because it must
  // not block either button: it holds group 4 only.
  for (const int inputFrames : {0, 1, 2}) {
    for (const bool inputPlaying : {false, true}) {
      for (const int framesToMake : {1, 30}) {
        for (const bool outputPlaying : {false, true}) {
          for (const bool panelPlaying : {false, true}) {
            const WindowSituation situation = {.inputFrames = inputFrames,
                                               .inputPlaying = inputPlaying,
                                               .framesToMake = framesToMake,
                                               .outputFrames = 10,
                                               .outputPlaying = outputPlaying,
                                               .panelPlaying = panelPlaying};
            SCOPED_TRACE(testing::Message() << inputFrames << inputPlaying << framesToMake
                                            << outputPlaying << panelPlaying);
            ControlGroups groups;
            ControlUpdate update;
            for (const int code : {1, 2, 4, 8, 16, 32, 64}) {
              // All codes get the same situation, so after the loop every one of these reasons is
              // current, and `update`, overwritten each time, reflects them together.
              update = groups.SetControlState(code, situation);
            }
            const bool startBlocked =
                inputFrames == 0 || inputPlaying || outputPlaying || panelPlaying;
            // Making one frame is the single reason that separates the buttons: the start button
            // still works, the end button does not.
            const bool endBlocked = startBlocked || framesToMake == 1;
            const std::map<std::string, bool> enabled = EnabledByName(update);
            EXPECT_EQ(enabled.at("abbCutS"), !startBlocked);
            EXPECT_EQ(enabled.at("abbCutE"), !endBlocked);
            EXPECT_EQ(enabled.at("abbCutS"), groups.Reasons()[5] == 0);
            EXPECT_EQ(enabled.at("abbCutE"), groups.Reasons()[6] == 0);
            // Leaves the bits of group 5 that group 6 lacks. With input playing and one frame to
            // make, group 5 holds 2 and group 6 holds 2 + 4 = 6, and 2 & ~6 is 0.
            EXPECT_EQ(groups.Reasons()[5] & ~groups.Reasons()[6], 0);
          }
        }
      }
    }
  }
}

TEST(ControlStateEffectSlider, ShownForTheEffectsWithAStrength) {
  // Indexed by effect: effects 1 to 3 need the slider, 0 and 4 to 7 do not.
  const bool wanted[] = {false, true, true, true, false, false, false, false};
  for (int index = 0; index < 8; ++index) {
    for (const bool shown : {false, true}) {
      SCOPED_TRACE(testing::Message() << "effect " << index << " shown " << shown);
      ControlGroups groups;
      const ControlUpdate update =
          groups.SetControlState(255, {.effectIndex = index, .effectSliderShown = shown});
      // No value means that the slider is already right and nothing is to be done. Effect 1 with
      // the slider shown gives no value; with the slider hidden it gives true.
      if (wanted[index] == shown) {
        EXPECT_FALSE(update.effectSliderShown.has_value());
      } else {
        EXPECT_EQ(update.effectSliderShown, std::optional<bool>(wanted[index]));
      }
      EXPECT_TRUE(update.controls.empty());
    }
  }
  ControlGroups groups;
  // An index below the first effect is treated like an effect without a strength, so a slider that
  // is shown gets hidden.
  EXPECT_EQ(groups.SetControlState(255, {.effectIndex = -1}).effectSliderShown,
            std::optional<bool>(false));
}

TEST(ControlStateEffectSlider, TouchesNoGroup) {
  ControlGroups groups;
  // Fills the masks for an empty window first, so that a recomputation by code 255 would be
  // noticed: two input frames, for example, would clear bit 1.
  for (const int code : {1, 2, 4, 8, 16, 32, 64}) groups.SetControlState(code, WindowSituation{});
  const auto before = groups.Reasons();
  // A situation under which every reason would change.
  const WindowSituation changed = {.inputFrames = 2,
                                   .inputPlaying = true,
                                   .framesToMake = 1,
                                   .outputFrames = 90,
                                   .outputPlaying = true,
                                   .panelPlaying = true,
                                   .inputPageActive = false,
                                   .endAreaDown = true,
                                   .effectIndex = 2};
  const ControlUpdate update = groups.SetControlState(255, changed);
  EXPECT_EQ(groups.Reasons(), before);
  EXPECT_TRUE(update.controls.empty());
}

TEST(ControlStateUnknownCode, AppliesTheGroupsWithoutRecomputing) {
  const WindowSituation changed = {.inputFrames = 2,
                                   .inputPlaying = true,
                                   .framesToMake = 1,
                                   .outputFrames = 90,
                                   .outputPlaying = true,
                                   .panelPlaying = true,
                                   .inputPageActive = false,
                                   .endAreaDown = true,
                                   .undoSnapshots = 3,
                                   .effectIndex = 2,
                                   .effectSliderShown = false};
  // 3, 5 and 127 are sums of known codes, and -1 has every bit set. None may be taken for the
  // codes it contains: a code has to match as a whole.
  for (const int code : {0, 3, 5, 127, 254, 256, -1}) {
    SCOPED_TRACE(code);
    ControlGroups groups;
    for (const int startCode : kStartUpControlStates) {
      // Puts real reasons into the groups first; with empty masks, a code that wrongly cleared
      // them would go unnoticed.
      groups.SetControlState(startCode, WindowSituation{});
    }
    const auto before = groups.Reasons();
    const ControlUpdate update = groups.SetControlState(code, changed);
    EXPECT_EQ(groups.Reasons(), before);
    EXPECT_FALSE(update.effectSliderShown.has_value());
    ASSERT_EQ(update.controls.size(), kGroupedControls);
    for (const ControlStep& step : update.controls) {
      // The states follow the masks from start-up and not `changed`: it has three undo snapshots,
      // yet abbUndo stays disabled because group 12 still holds bit 128.
      EXPECT_EQ(step.enabled, before[step.group] == 0) << step.control;
    }
    // abbCutE is down and its group disabled (no input yet): it is released.
    ASSERT_NE(StepOf(update, "abbCutE"), nullptr);
    // The button's position is taken from the situation passed in this call, even though no reason
    // is recomputed from it.
    EXPECT_TRUE(StepOf(update, "abbCutE")->releaseFirst);
  }
}

}  // namespace
}  // namespace dw
