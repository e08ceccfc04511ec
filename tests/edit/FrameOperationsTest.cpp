/*
 * Exercises OutputFrames' duplicate, blank insert, move, dot edit and undo operations, then sends
 * edited frames through a save and a reload. OutputFrames keeps a colour list and a device list in
 * step, so most tests capture both with StateOf, run one operation and compare with an expected
 * State built by hand on plain vectors. Refused calls must leave the pictures, the history count
 * and the unsaved flag alone. For dot edits the order matters: BeginDotEdit records the undo step,
 * and the drawing that follows goes in through SetDeviceFrame or DeviceFrame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/Cfilectl.h"
#include "core/ColorLevels.h"
#include "edit/DotLevels.h"
#include "edit/OutputFrames.h"
#include "tests/support/FrameLists.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::MakeOutputFrames;
using test::Pictures;

// Both lists, picture for picture, and the frame each shows.
struct State {
  std::vector<Raster> colour;
  std::vector<Raster> device;
  int colourIndex = 0;
  int deviceIndex = 0;

  // Compares the pictures of both lists and both indices, so a single EXPECT_EQ on two States also
  // catches the lists drifting apart.
  friend bool operator==(const State&, const State&) = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. States that differ
// just in their dots print the same line, so equal text in a failure points at the pictures.
void PrintTo(const State& state, std::ostream* out) {
  *out << state.colour.size() << " colour and " << state.device.size()
       << " device frames, showing " << state.colourIndex << " and " << state.deviceIndex;
}

State StateOf(const OutputFrames& frames) {
  return {Pictures(frames.Colour()), Pictures(frames.Device()), frames.Colour().BitmapListIndex(),
          frames.Device().BitmapListIndex()};
}

// Compares the raw bytes of Data, so for a 24-bit colour frame level 0 means that each channel
// byte is zero, which is black. A raster without data passes, which is why callers check the size
// as well.
bool AllLevel(const Raster& frame, DotLevel level) {
  for (std::size_t i = 0; i < frame.DataSize(); ++i) {
    if (frame.Data()[i] != level) return false;
  }
  return true;
}

TEST(FrameOperationsDuplicate, PutsACopyAfterTheFrameAndShowsIt) {
  // The first, a middle and the last of five frames. For the last one the copy has to go in at the
  // end of the list.
  for (const int index : {0, 2, 4}) {
    SCOPED_TRACE(index);
    OutputFrames frames = MakeOutputFrames(5);
    const State before = StateOf(frames);

    EXPECT_EQ(frames.Duplicate(index), kOutputOk);

    State expected = before;
    // With index 2 the copy lands at 3 and the old frame 3 moves to 4. With index 4 the position
    // equals end(), which insert accepts as an append.
    expected.colour.insert(expected.colour.begin() + index + 1, before.colour[index]);
    expected.device.insert(expected.device.begin() + index + 1, before.device[index]);
    expected.colourIndex = expected.deviceIndex = index + 1;
    EXPECT_EQ(StateOf(frames), expected);
  }
}

TEST(FrameOperationsInsertBlank, PutsABlankFrameOfTheSameSizeAfterTheFrame) {
  for (const int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    OutputFrames frames = MakeOutputFrames(3);
    // A loaded frame carries the tint of its background colour.
    frames.SetDeviceFrame(index, ApplyBackgroundColor(frames.Device().BitmapListItem(index),
                                                      ColorLevels(), 0x12));
    // Taken after the tint, so before.device[index] holds the tinted palette that the blank frame
    // is expected to take over.
    const State before = StateOf(frames);

    EXPECT_EQ(frames.InsertBlank(index), kOutputOk);

    // Has to stop the test on failure: for index 2 the lines below read item 3, which exists only
    // if the insert worked.
    ASSERT_EQ(frames.Count(), 4);
    EXPECT_EQ(frames.Colour().BitmapListIndex(), index + 1);
    EXPECT_EQ(frames.Device().BitmapListIndex(), index + 1);
    const Raster& device = frames.Device().BitmapListItem(index + 1);
    const Raster& colour = frames.Colour().BitmapListItem(index + 1);
    EXPECT_EQ(device.Width(), 160);
    EXPECT_EQ(device.Height(), 54);
    EXPECT_EQ(device.Bits(), 2);
    EXPECT_TRUE(AllLevel(device, 0));
    EXPECT_EQ(device.Palette(), before.device[index].Palette());
    EXPECT_EQ(colour.Width(), 160);
    EXPECT_EQ(colour.Height(), 54);
    EXPECT_EQ(colour.Bits(), 24);
    EXPECT_TRUE(AllLevel(colour, 0));
    // With the blank taken out again, the device list must match the earlier one, so the insert
    // neither altered nor reordered the other frames.
    std::vector<Raster> others = Pictures(frames.Device());
    others.erase(others.begin() + index + 1);
    EXPECT_EQ(others, before.device);
  }
}

TEST(FrameOperationsMove, MovesTheFrameInBothListsAndShowsItWhereItWent) {
  struct Case {
    const char* name;
    int index;
    int delta;
    // The old index of the frame expected at each new position. Moving 3 by -3 gives {3, 0, 1, 2}:
    // the frames in between slide along by one, where a swap would give {3, 1, 2, 0}.
    std::vector<int> order;
  };
  for (const Case& c : {Case{"the middle one earlier", 2, -1, {0, 2, 1, 3}},
                        Case{"the middle one later", 1, 1, {0, 2, 1, 3}},
                        Case{"the first later", 0, 1, {1, 0, 2, 3}},
                        Case{"the last earlier", 3, -1, {0, 1, 3, 2}},
                        Case{"the last to the front", 3, -3, {3, 0, 1, 2}}}) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(4);
    const State before = StateOf(frames);

    EXPECT_EQ(frames.Move(c.index, c.delta), kOutputOk);

    State expected;
    for (const int i : c.order) {
      expected.colour.push_back(before.colour[i]);
      expected.device.push_back(before.device[i]);
    }
    expected.colourIndex = expected.deviceIndex = c.index + c.delta;
    EXPECT_EQ(StateOf(frames), expected);
  }
}

// At either end, past it, or with no such frame a move changes nothing
// and leaves nothing to undo.
TEST(FrameOperationsMove, AMoveWithNowhereToGoChangesNothing) {
  struct Case {
    int index;
    int delta;
    OutputStatus status;
  };
  // Both the source and the target must lie in 0 to 3. Index 4 by -1 and index -1 by 1 have valid
  // targets, 3 and 0, but no source frame, so checking the target alone would let them through. A
  // delta of 0 on a real frame succeeds, yet still records nothing.
  for (const Case c : {Case{0, -1, kOutputNoFrame}, Case{3, 1, kOutputNoFrame},
                       Case{1, 5, kOutputNoFrame}, Case{4, -1, kOutputNoFrame},
                       Case{-1, 1, kOutputNoFrame}, Case{2, 0, kOutputOk}}) {
    SCOPED_TRACE(testing::Message() << c.index << " by " << c.delta);
    OutputFrames frames = MakeOutputFrames(4);
    // Newly made frames count as unsaved, so without this the Unsaved check below could not show
    // that the move left the flag alone.
    frames.MarkSaved();
    const State before = StateOf(frames);
    EXPECT_EQ(frames.Move(c.index, c.delta), c.status);
    EXPECT_EQ(StateOf(frames), before);
    EXPECT_EQ(frames.History().Count(), 0);
    EXPECT_FALSE(frames.Unsaved());
  }
  EXPECT_EQ(OutputFrames().Move(0, 1), kOutputNoFrame);
}

TEST(FrameOperations, WithoutTheFrameNothingIsAdded) {
  // The indices just outside the valid range 0 to 2. BeginDotEdit must refuse them too, or it
  // would leave a history entry for a frame that does not exist.
  for (const int index : {-1, 3}) {
    OutputFrames frames = MakeOutputFrames(3);
    EXPECT_EQ(frames.Duplicate(index), kOutputNoFrame);
    EXPECT_EQ(frames.InsertBlank(index), kOutputNoFrame);
    EXPECT_EQ(frames.BeginDotEdit(index), kOutputNoFrame);
    EXPECT_EQ(frames.SetDeviceFrame(index, Raster(160, 54, 2)), kOutputNoFrame);
    EXPECT_EQ(frames.Count(), 3);
    EXPECT_EQ(frames.History().Count(), 0);
  }
  OutputFrames empty;
  EXPECT_EQ(empty.Duplicate(0), kOutputNoFrame);
  EXPECT_EQ(empty.InsertBlank(0), kOutputNoFrame);
}

// The last frame that fits goes in; past it both additions are refused,
// change nothing and record nothing, while moving still works.
TEST(FrameOperations, TheNinetyFrameLimitHolds) {
  for (const bool blank : {false, true}) {
    SCOPED_TRACE(blank ? "insert blank" : "duplicate");
    const auto add = [blank](OutputFrames& f, int index) {
      return blank ? f.InsertBlank(index) : f.Duplicate(index);
    };
    // Starts one short of the limit: 89 frames, the last at index 88. The addition after it lands
    // at 89 and brings the count to 90.
    OutputFrames frames = MakeOutputFrames(OutputFrames::kMaxFrames - 1);
    EXPECT_EQ(add(frames, 88), kOutputOk);
    ASSERT_EQ(frames.Count(), OutputFrames::kMaxFrames);
    // The successful addition set the unsaved flag and recorded a step. Clearing the flag and
    // noting the count here lets the checks below speak for the refused calls alone.
    frames.MarkSaved();
    const State full = StateOf(frames);
    const int recorded = frames.History().Count();

    for (const int index : {0, 45, 89}) {
      EXPECT_EQ(add(frames, index), kOutputFull) << index;
    }
    EXPECT_EQ(StateOf(frames), full);
    EXPECT_EQ(frames.History().Count(), recorded);
    EXPECT_FALSE(frames.Unsaved());

    EXPECT_EQ(frames.Move(89, -1), kOutputOk);
    EXPECT_EQ(frames.Count(), OutputFrames::kMaxFrames);
    // Undo returns the index the move was given, 89, although the move left 88 showing. The
    // addition had also left 89 showing, so the state matches in full, indices included.
    EXPECT_EQ(frames.Undo(), std::optional<int>(89));
    EXPECT_EQ(StateOf(frames), full);
  }
}

// Each step comes back whole with one Undo: both lists picture for
// picture, and the frame shown before it current in both, whichever frame
// was shown since.
TEST(FrameOperationsUndo, EachStepComesBackExactlyWithItsFrame) {
  struct Case {
    const char* name;
    std::function<void(OutputFrames&)> step;
    // The index the step was given, which Undo must return and make current in both lists. It is
    // not the frame selected beforehand: that is 1 throughout, while a move of frame 2 comes back
    // to 2.
    int shown;
  };
  const Case cases[] = {
      {"duplicate", [](OutputFrames& f) { f.Duplicate(1); }, 1},
      {"duplicate the last", [](OutputFrames& f) { f.Duplicate(3); }, 3},
      {"insert blank", [](OutputFrames& f) { f.InsertBlank(0); }, 0},
      {"move earlier", [](OutputFrames& f) { f.Move(2, -1); }, 2},
      {"move later", [](OutputFrames& f) { f.Move(0, 1); }, 0},
      {"a stroke of many steps",
       [](OutputFrames& f) {
         // One BeginDotEdit covers the ten SetDeviceFrame calls that follow, with x running from 0
         // to 36. SetDeviceFrame records nothing itself, so the whole stroke is a single undo
         // step.
         f.BeginDotEdit(2);
         for (int x = 0; x < 40; x += 4) {
           f.SetDeviceFrame(2, DrawLine(f.Device().BitmapListItem(2), {x, 0}, {x + 4, 53}, 3));
         }
       },
       2},
      {"a fill",
       [](OutputFrames& f) {
         f.BeginDotEdit(0);
         f.SetDeviceFrame(0, FloodFill(f.Device().BitmapListItem(0), {5, 5}, 0));
       },
       0},
      {"a shift drawn in place",
       [](OutputFrames& f) {
         f.BeginDotEdit(3);
         // This writes straight into the list through the reference, so BeginDotEdit has to run
         // first, while the old dots are still there to record.
         Raster& frame = f.DeviceFrame(3);
         frame = ShiftFrame(frame, 8, -1);
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(4);
    frames.Select(1);
    const State before = StateOf(frames);
    c.step(frames);
    ASSERT_NE(StateOf(frames), before);
    EXPECT_EQ(frames.History().Count(), 1);
    // Shows another frame before undoing, so that Undo has to set the index itself. After "move
    // later", for example, frame 3 is showing and must give way to frame 0.
    frames.Select(frames.Count() - 1);

    EXPECT_EQ(frames.Undo(), std::optional<int>(c.shown));

    State expected = before;
    expected.colourIndex = expected.deviceIndex = c.shown;
    EXPECT_EQ(StateOf(frames), expected);
    EXPECT_EQ(frames.History().Count(), 0);
  }
}

// Frame operations and dot edits share the history with the rest: eleven
// steps keep the last ten, undone newest first.
TEST(FrameOperationsUndo, TenMixedStepsComeBackInOrderAndTheEleventhIsGone) {
  OutputFrames frames = MakeOutputFrames(3);
  std::vector<State> states;
  for (int step = 0; step < 11; ++step) {
    // states[n] is what the lists held before step n, so undoing step n must bring back states[n].
    states.push_back(StateOf(frames));
    const int shown = frames.Device().BitmapListIndex();
    switch (step % 4) {
      case 0:
        frames.Duplicate(shown);
        break;
      case 1:
        frames.BeginDotEdit(shown);
        frames.SetDeviceFrame(shown, InvertLevels(frames.Device().BitmapListItem(shown)));
        break;
      case 2:
        // Frame 0 cannot move earlier, so it moves later instead. Step 0 has already added a
        // frame, so there is a neighbour to move past and the step is recorded.
        frames.Move(shown, shown > 0 ? -1 : 1);
        break;
      default:
        frames.InsertBlank(shown);
        break;
    }
  }
  EXPECT_EQ(frames.History().Count(), OutputFrames::kUndoDepth);
  // Ten undos lead from states[10] back to states[1]. The entry for step 0 was pushed out by the
  // eleventh step, so states[0] cannot be reached.
  for (int step = 10; step >= 1; --step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(frames.Undo().has_value());
    EXPECT_EQ(Pictures(frames.Colour()), states[step].colour);
    EXPECT_EQ(Pictures(frames.Device()), states[step].device);
  }
  // Undoing an ApplyToAll also returns nullopt, so the result alone does not prove the history was
  // empty; the picture check below shows that nothing was put back.
  EXPECT_EQ(frames.Undo(), std::nullopt);
  EXPECT_EQ(Pictures(frames.Device()), states[1].device);
}

// A copy shares its pictures until one of them is drawn into: the other
// keeps its dots, whichever way the drawing goes in.
TEST(FrameOperationsDuplicate, DrawingIntoTheCopyLeavesTheOriginal) {
  OutputFrames frames = MakeOutputFrames(2);
  // The deduced return type drops the reference, so this hands back a Raster by value that stays
  // valid while the list grows and its frames are overwritten.
  const auto device = [&frames](int i) { return frames.Device().BitmapListItem(i); };
  const Raster original = device(0);

  frames.Duplicate(0);
  frames.SetDeviceFrame(1, DrawRect(device(1), {0, 0}, {159, 53}, 3, true));
  EXPECT_EQ(device(0), original);

  // Puts a fresh copy at index 1 and pushes the frame drawn on above to index 2, so the second way
  // of drawing starts from an untouched pair.
  frames.Duplicate(0);
  frames.DeviceFrame(1) = InvertLevels(device(1));
  EXPECT_EQ(device(0), original);
  EXPECT_EQ(device(1), InvertLevels(original));
  // Draws into the original this time. Taking the level from 3 swaps 0 with 3 and 1 with 2, so the
  // dot is sure to change, and a buffer still shared with the copy would show it.
  frames.DeviceFrame(0).SetIndex(0, 0, 3 - original.IndexAt(0, 0));
  EXPECT_EQ(device(1), InvertLevels(original));
}

TEST(FrameOperations, EveryChangeCountsAsUnsaved) {
  const std::function<void(OutputFrames&)> changes[] = {
      [](OutputFrames& f) { f.Duplicate(0); },
      [](OutputFrames& f) { f.InsertBlank(1); },
      [](OutputFrames& f) { f.Move(1, -1); },
      [](OutputFrames& f) { f.SetDeviceFrame(0, Raster(160, 54, 2)); },
  };
  for (const auto& change : changes) {
    OutputFrames frames = MakeOutputFrames(2);
    frames.MarkSaved();
    change(frames);
    EXPECT_TRUE(frames.Unsaved());
  }
  OutputFrames frames = MakeOutputFrames(2);
  frames.MarkSaved();
  frames.BeginDotEdit(0);
  EXPECT_FALSE(frames.Unsaved()) << "recording alone changes no dot";
}

// GoogleTest builds a new fixture for each test, so each one works in its own directory.
class FrameOperationsFiles : public testing::Test {
 protected:
  test::TempDir dir_;
};

// Every dot drawn survives the device file: saved, read back, and the same
// dots in the same order.
TEST_F(FrameOperationsFiles, EditedFramesReadBackDotForDot) {
  // Frames opened again from a file of another background colour.
  OutputFrames made = MakeOutputFrames(3);
  made.SetColorCode(0x2A);
  ASSERT_EQ(made.Save(dir_ / "made.qma"), kDeviceFileOk);
  OutputFrames frames;
  ASSERT_EQ(frames.Load(dir_ / "made.qma", 0, 3, ColorLevels()).status, kDeviceFileOk);
  // With file frames a, b and c, these three calls give a, a, b, c, then a, b, c, a, then a,
  // blank, b, c, a. The edits below therefore draw on the blank at 1, on b and c, and on the moved
  // copy at 4.
  frames.Duplicate(0);
  frames.Move(1, 2);
  frames.InsertBlank(0);
  const auto edit = [&frames](int index, const std::function<Raster(Raster)>& change) {
    frames.BeginDotEdit(index);
    frames.SetDeviceFrame(index, change(frames.Device().BitmapListItem(index)));
  };
  edit(1, [](Raster f) { return DrawLine(std::move(f), {0, 0}, {159, 53}, 3); });
  edit(1, [](Raster f) { return FloodFill(DrawRect(std::move(f), {10, 10}, {30, 20}, 2, false),
                                          {20, 15}, 1); });
  // (159, 53) is the last dot of a 160 by 54 frame, so a file that lost its final dot would show
  // up here.
  edit(2, [](Raster f) { return SetDot(DrawLine(std::move(f), {5, 50}, {150, 3}, 0), {159, 53}, 3); });
  edit(3, [](Raster f) { return FlipHorizontal(InvertLevels(ShiftFrame(std::move(f), -8, 1))); });
  // Takes its region from frame 1, so it must come after the edits of that frame. Pasted at (140,
  // 40), the region runs past the right and bottom edges: there is room for just 20 by 14 dots of
  // it.
  edit(4, [&frames](Raster f) {
    return PasteRegion(std::move(f), CopyRegion(frames.Device().BitmapListItem(1), {0, 0, 40, 30}),
                       {140, 40});
  });
  const std::vector<Raster> drawn = Pictures(frames.Device());

  for (const char* name : {"edited.qma", "edited.qml"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(frames.Save(dir_ / name), kDeviceFileOk);
    OutputFrames read;
    ASSERT_EQ(read.Load(dir_ / name, 0, OutputFrames::kMaxFrames, ColorLevels()).status,
              kDeviceFileOk);
    // A .qma file holds the whole list, while a .qml file holds a single picture, which is
    // compared with the first frame.
    const int count = std::string(name).ends_with(".qma") ? frames.Count() : 1;
    ASSERT_EQ(read.Count(), count);
    EXPECT_EQ(read.ColorCode(), 0x2A);
    for (int i = 0; i < count; ++i) {
      const Raster& frame = read.Device().BitmapListItem(i);
      // Compares the dot data rather than whole Rasters, because Load derives the palette from the
      // file's colour code and the levels it is given.
      EXPECT_EQ(std::vector<std::uint8_t>(frame.Data(), frame.Data() + frame.DataSize()),
                std::vector<std::uint8_t>(drawn[i].Data(), drawn[i].Data() + drawn[i].DataSize()))
          << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace dw
