#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/Cfilectl.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorRes.h"
#include "core/engine/Effects.h"
#include "edit/OutputFrames.h"
#include "tests/support/FrameLists.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

using test::MakeOutputFrames;
using test::Pictures;

// A device frame of 160 x 54 dots whose levels tell `tag`s apart.
Raster TaggedDeviceFrame(int tag) {
  Raster frame(160, 54, 2);
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      frame.SetIndex(x, y, static_cast<std::uint8_t>((x + y + tag) % 4));
    }
  }
  return frame;
}

// A device file written by the reader and writer itself, every record with
// `code`.
void WriteDeviceFile(const std::filesystem::path& file, const std::vector<int>& tags,
                     int code = 63) {
  CustumFileControl control;
  ASSERT_NE(control.SetFileName(file), CustumFileControl::kNoDeviceFile);
  TLead list;
  for (const int tag : tags) list.InsertBitmapListItem(-1, TaggedDeviceFrame(tag));
  control.ColorCode = code;
  ASSERT_EQ(control.SaveFrames(list), kDeviceFileOk);
}

std::vector<std::uint8_t> Dots(const Raster& picture) {
  return {picture.Data(), picture.Data() + picture.DataSize()};
}

// Both lists hold the same frames in the same order: a colour frame and the
// device frame made from it.
void ExpectParallel(const OutputFrames& frames) {
  ASSERT_EQ(frames.Colour().BitmapListCount(), frames.Device().BitmapListCount());
  EXPECT_EQ(frames.Colour().BitmapListIndex(), frames.Device().BitmapListIndex());
}

// Applying no effect keeps the colour frames and derives every device frame
// afresh with the chosen dithering: text burnt into a device frame goes.
TEST(OutputFramesApplyToAll, NoEffectReReducesEveryDeviceFrame) {
  OutputFrames frames = MakeOutputFrames(4, Dither::None);
  Raster& texted = frames.DeviceFrame(1);
  for (int x = 0; x < 160; ++x) texted.SetIndex(x, 27, 3);
  const std::vector<Raster> colourBefore = Pictures(frames.Colour());

  frames.ApplyToAll(Effect::kNone, 0, Dither::Burkes);

  EXPECT_EQ(Pictures(frames.Colour()), colourBefore);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frames.Device().BitmapListItem(i),
              ReduceToDeviceLevels(colourBefore[i], Dither::Burkes))
        << "frame " << i;
    EXPECT_NE(frames.Device().BitmapListItem(i),
              ReduceToDeviceLevels(colourBefore[i], Dither::None))
        << "frame " << i;
  }
  EXPECT_EQ(frames.History().Count(), 1);
}

// The effect is baked into the colour frames, so a second press applies it
// on top of the first.
TEST(OutputFramesApplyToAll, ApplyingTwiceBakesTheEffectTwice) {
  OutputFrames frames = MakeOutputFrames(3, Dither::None);
  const std::vector<Raster> colourBefore = Pictures(frames.Colour());

  frames.ApplyToAll(Effect::kBrightness, 400, Dither::None);
  frames.ApplyToAll(Effect::kBrightness, 400, Dither::None);

  for (int i = 0; i < 3; ++i) {
    const Raster twice = Intensity(Intensity(colourBefore[i], 400), 400);
    EXPECT_EQ(frames.Colour().BitmapListItem(i), twice) << "frame " << i;
    EXPECT_EQ(frames.Device().BitmapListItem(i), ReduceToDeviceLevels(twice, Dither::None))
        << "frame " << i;
    EXPECT_NE(twice, Intensity(colourBefore[i], 400)) << "frame " << i;
  }
  EXPECT_EQ(frames.History().Count(), 2);
}

// Steady dithering reduces each frame against the device frame before it as
// just made, the first one as steady's kernel, Sierra's, does.
TEST(OutputFramesApplyToAll, SteadyDitheringReducesEachFrameAgainstTheNewOneBefore) {
  OutputFrames frames;
  for (unsigned i = 0; i < 4; ++i) {
    const Raster colour = test::NoisyStill(160, 54, i);
    frames.Insert(-1, colour, ReduceToDeviceLevels(colour, Dither::None));
  }
  const std::vector<Raster> colour = Pictures(frames.Colour());

  frames.ApplyToAll(Effect::kNone, 0, Dither::Steady);

  Raster before;
  for (int i = 0; i < 4; ++i) {
    const Raster expected = ReduceToDeviceLevels(colour[i], Dither::Steady, before);
    EXPECT_EQ(frames.Device().BitmapListItem(i), expected) << "frame " << i;
    EXPECT_EQ(expected == ReduceToDeviceLevels(colour[i], Dither::Sierra), i == 0) << "frame " << i;
    before = expected;
  }
}

TEST(OutputFramesApplyToAll, KeepsTheCurrentFrameAndTheListLengths) {
  OutputFrames frames = MakeOutputFrames(5, Dither::None);
  frames.Select(2);

  frames.ApplyToAll(Effect::kNoiseFilterAndEqualize, 0, Dither::Burkes);

  EXPECT_EQ(frames.Colour().BitmapListIndex(), 2);
  EXPECT_EQ(frames.Device().BitmapListIndex(), 2);
  EXPECT_EQ(frames.Count(), 5);
  ExpectParallel(frames);
  EXPECT_EQ(frames.Device().Bitmap().Bits(), 2);
  EXPECT_EQ(frames.Colour().Bitmap().Bits(), 24);
}

// A load into an empty list still applies: no frame appears, and the one
// snapshot it records holds nothing to undo.
TEST(OutputFramesApplyToAll, EmptyListsRecordOneSnapshotAndStayEmpty) {
  OutputFrames frames;
  frames.ApplyToAll(Effect::kNoiseFilterAndEqualize, 0, Dither::Burkes);
  EXPECT_FALSE(frames.Colour().HasBitmap());
  EXPECT_FALSE(frames.Device().HasBitmap());
  EXPECT_EQ(frames.History().Count(), 1);
  EXPECT_EQ(frames.History().Bytes(), 0u);
}

// Where a frame goes for each index an insert is given, and which frame is
// then current in both lists.
TEST(OutputFramesInsert, PutsTheFrameAtItsIndexInBothListsAndMakesItCurrent) {
  struct Case {
    const char* name;
    int at;
    int index;
  };
  for (const Case c : {Case{"first", 0, 0}, Case{"middle", 2, 2}, Case{"after the last", 4, 4},
                       Case{"past the end", 9, 4}, Case{"below 0", -1, 4}}) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(4);
    const std::vector<Raster> before = Pictures(frames.Colour());
    const Raster colour = test::BusyPicture(160, 54, 0, 255, 99);
    const Raster device = ReduceToDeviceLevels(colour, Dither::None);

    EXPECT_EQ(frames.Insert(c.at, colour, device), kOutputOk);

    ASSERT_EQ(frames.Count(), 5);
    ExpectParallel(frames);
    EXPECT_EQ(frames.Colour().BitmapListIndex(), c.index);
    EXPECT_EQ(frames.Colour().BitmapListItem(c.index), colour);
    EXPECT_EQ(frames.Device().BitmapListItem(c.index), device);
    std::vector<Raster> others = Pictures(frames.Colour());
    others.erase(others.begin() + c.index);
    EXPECT_EQ(others, before);
  }
}

TEST(OutputFramesInsert, AnEmptyListTakesTheFrameAsItsFirst) {
  OutputFrames frames;
  const Raster colour = test::BusyPicture(160, 54, 0, 255, 1);
  EXPECT_EQ(frames.Insert(3, colour, ReduceToDeviceLevels(colour, Dither::Burkes)), kOutputOk);
  EXPECT_EQ(frames.Count(), 1);
  EXPECT_EQ(frames.Colour().BitmapListIndex(), 0);
  EXPECT_EQ(frames.Room(), OutputFrames::kMaxFrames - 1);
}

// The limit holds whichever way frames come in, and a refused change
// leaves the lists and the history as they were.
TEST(OutputFramesInsert, AFullListRefusesInsertsAndCopies) {
  OutputFrames frames = MakeOutputFrames(OutputFrames::kMaxFrames);
  frames.ApplyToAll(Effect::kNone, 0, Dither::Burkes);
  const std::vector<Raster> before = Pictures(frames.Device());
  EXPECT_EQ(frames.Room(), 0);

  EXPECT_EQ(frames.Insert(0, frames.Colour().BitmapListItem(0), frames.Device().BitmapListItem(0)),
            kOutputFull);
  EXPECT_EQ(frames.Copy(0, 1), kOutputFull);

  EXPECT_EQ(frames.Count(), OutputFrames::kMaxFrames);
  ExpectParallel(frames);
  EXPECT_EQ(Pictures(frames.Device()), before);
  EXPECT_EQ(frames.History().Count(), 1);
}

// Inserting empties the history, so no snapshot is put back over frames it
// was not taken from.
TEST(OutputFrames, InsertingClearsTheHistory) {
  struct Case {
    const char* name;
    void (*change)(OutputFrames&);
  };
  for (const Case& c : {
           Case{"insert",
                [](OutputFrames& f) {
                  f.Insert(1, f.Colour().BitmapListItem(0), f.Device().BitmapListItem(0));
                }},
           Case{"copy", [](OutputFrames& f) { f.Copy(0, 1); }},
       }) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(3);
    frames.ApplyToAll(Effect::kInversion, 0, Dither::Burkes);
    ASSERT_EQ(frames.History().Count(), 1);
    c.change(frames);
    EXPECT_EQ(frames.History().Count(), 0);
    ExpectParallel(frames);
  }
}

// Delete and Clear are undone: both lists come back picture for picture,
// with the frame that was shown current again.
TEST(OutputFramesUndo, PutsDeletedAndClearedFramesBackWithTheFrameShown) {
  struct Case {
    const char* name;
    void (*change)(OutputFrames&);
    int shown;
  };
  for (const Case& c : {
           Case{"delete the first", [](OutputFrames& f) { f.Delete(0); }, 0},
           Case{"delete the middle", [](OutputFrames& f) { f.Delete(1); }, 1},
           Case{"delete the last", [](OutputFrames& f) { f.Delete(3); }, 3},
           Case{"clear", [](OutputFrames& f) { f.Clear(2); }, 2},
       }) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(4);
    frames.Select(0);
    const std::vector<Raster> colour = Pictures(frames.Colour());
    const std::vector<Raster> device = Pictures(frames.Device());
    c.change(frames);
    ASSERT_LT(frames.Count(), 4);
    EXPECT_EQ(frames.History().Count(), 1);
    EXPECT_EQ(frames.Undo(), std::optional<int>(c.shown));
    EXPECT_EQ(Pictures(frames.Colour()), colour);
    EXPECT_EQ(Pictures(frames.Device()), device);
    EXPECT_EQ(frames.Device().BitmapListIndex(), c.shown);
    ExpectParallel(frames);
    EXPECT_EQ(frames.History().Count(), 0);
  }
}

// Snapshots of frames and of whole lists share one history: each undo goes
// back one step, whatever the steps changed.
TEST(OutputFramesUndo, EditsBeforeAndAfterADeleteComeBackInOrder) {
  OutputFrames frames = MakeOutputFrames(3);
  const std::vector<Raster> original = Pictures(frames.Colour());
  frames.ApplyToAll(Effect::kInversion, 0, Dither::Burkes);
  const std::vector<Raster> inverted = Pictures(frames.Colour());
  frames.Delete(0);
  // Editing the shorter list changes a frame that the delete snapshot shares.
  frames.ApplyToAll(Effect::kBrightness, 80, Dither::Burkes);
  ASSERT_EQ(frames.History().Count(), 3);

  EXPECT_EQ(frames.Undo(), std::nullopt);
  EXPECT_EQ(Pictures(frames.Colour()), std::vector<Raster>(inverted.begin() + 1, inverted.end()));
  EXPECT_EQ(frames.Undo(), std::optional<int>(0));
  EXPECT_EQ(Pictures(frames.Colour()), inverted);
  EXPECT_EQ(frames.Undo(), std::nullopt);
  EXPECT_EQ(Pictures(frames.Colour()), original);
  ExpectParallel(frames);
}

TEST(OutputFramesUndo, DeletingNoFrameAndClearingNoneChangeNothing) {
  OutputFrames frames = MakeOutputFrames(2);
  frames.ApplyToAll(Effect::kInversion, 0, Dither::Burkes);
  frames.MarkSaved();
  EXPECT_EQ(frames.Delete(2), kOutputNoFrame);
  EXPECT_EQ(frames.Delete(-1), kOutputNoFrame);
  EXPECT_EQ(frames.History().Count(), 1);
  EXPECT_FALSE(frames.Unsaved());

  OutputFrames empty;
  empty.Clear(0);
  EXPECT_EQ(empty.History().Count(), 0);
  EXPECT_EQ(empty.Undo(), std::nullopt);
}

// Every change of the frames or of their colour code counts as unsaved
// until the frames are marked saved again; looking at them does not.
TEST(OutputFramesUnsaved, FollowsEveryChangeSinceTheLastSave) {
  const TextPictures text{Raster(4, 4, 2), Raster()};
  struct Case {
    const char* name;
    std::function<void(OutputFrames&)> act;
    bool unsaved;
  };
  const Case cases[] = {
      {"insert",
       [](OutputFrames& f) {
         f.Insert(0, f.Colour().BitmapListItem(0), f.Device().BitmapListItem(0));
       },
       true},
      {"copy", [](OutputFrames& f) { f.Copy(0, 0); }, true},
      {"delete", [](OutputFrames& f) { f.Delete(1); }, true},
      {"clear", [](OutputFrames& f) { f.Clear(0); }, false},
      {"apply to all", [](OutputFrames& f) { f.ApplyToAll(Effect::kNone, 0, Dither::None); }, true},
      {"text into one frame",
       [&](OutputFrames& f) {
         f.InsertText(0, text, {0, 0});
       },
       true},
      {"text into a range",
       [&](OutputFrames& f) {
         f.InsertTextRange(1, 2, text, {0, 0});
       },
       true},
      {"another colour code",
       [](OutputFrames& f) { f.ChangeColorCode(BackgroundColorCode{0}, ColorLevels{}); }, true},
      {"a device frame handed out for drawing", [](OutputFrames& f) { f.DeviceFrame(0); }, true},
      {"select", [](OutputFrames& f) { f.Select(0); }, false},
      {"the same colour code",
       [](OutputFrames& f) { f.ChangeColorCode(f.ColorCode(), ColorLevels{}); }, false},
      {"undo with nothing to undo", [](OutputFrames& f) { f.Undo(); }, false},
      {"delete of no frame", [](OutputFrames& f) { f.Delete(9); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(3);
    EXPECT_TRUE(frames.Unsaved());
    frames.MarkSaved();
    EXPECT_FALSE(frames.Unsaved());
    c.act(frames);
    EXPECT_EQ(frames.Unsaved(), c.unsaved);
    // Cleared frames leave nothing to lose; undone, they are back as a
    // change since the save.
    if (frames.Count() == 0) {
      frames.Undo();
      EXPECT_TRUE(frames.Unsaved());
    }
  }
}

TEST(OutputFramesCopy, InsertsACopyInBothListsAndMakesItCurrent) {
  OutputFrames frames = MakeOutputFrames(3);
  const std::vector<Raster> colour = Pictures(frames.Colour());
  const std::vector<Raster> device = Pictures(frames.Device());
  EXPECT_EQ(frames.Copy(0, 2), kOutputOk);
  ASSERT_EQ(frames.Count(), 4);
  ExpectParallel(frames);
  EXPECT_EQ(frames.Colour().BitmapListIndex(), 2);
  EXPECT_EQ(frames.Colour().BitmapListItem(2), colour[0]);
  EXPECT_EQ(frames.Device().BitmapListItem(2), device[0]);
  EXPECT_EQ(frames.Colour().BitmapListItem(3), colour[2]);
  EXPECT_EQ(frames.Copy(3, 0), kOutputOk);
  EXPECT_EQ(frames.Colour().BitmapListItem(0), colour[2]);
  EXPECT_EQ(frames.Copy(5, 0), kOutputNoFrame);
  EXPECT_EQ(frames.Copy(-1, 0), kOutputNoFrame);
  EXPECT_EQ(frames.Count(), 5);
}

TEST(OutputFramesDelete, TheNextFrameOrTheNewLastBecomesCurrent) {
  OutputFrames frames = MakeOutputFrames(3);
  const std::vector<Raster> colour = Pictures(frames.Colour());
  EXPECT_EQ(frames.Delete(1), kOutputOk);
  ASSERT_EQ(frames.Count(), 2);
  ExpectParallel(frames);
  EXPECT_EQ(frames.Colour().Bitmap(), colour[2]);
  EXPECT_EQ(frames.Delete(1), kOutputOk);
  EXPECT_EQ(frames.Colour().Bitmap(), colour[0]);
  EXPECT_EQ(frames.Delete(1), kOutputNoFrame);
  EXPECT_EQ(frames.Delete(0), kOutputOk);
  EXPECT_EQ(frames.Count(), 0);
  EXPECT_EQ(frames.Delete(0), kOutputNoFrame);
}

TEST(OutputFrames, NewFramesGoAtOrAfterTheCurrentOne) {
  OutputFrames frames = MakeOutputFrames(5);
  frames.Select(2);
  EXPECT_EQ(frames.InsertionPoint(InsertPosition::kBefore), 2);
  EXPECT_EQ(frames.InsertionPoint(InsertPosition::kAfter), 3);
  EXPECT_EQ(OutputFrames().InsertionPoint(InsertPosition::kBefore), 0);
}

// The colour track bars store their code and tint only the frame shown.
TEST(OutputFrames, ChangingTheColourCodeTintsTheCurrentDeviceFrame) {
  OutputFrames frames = MakeOutputFrames(3);
  frames.Select(1);
  const std::vector<Raster> before = Pictures(frames.Device());
  const ColorLevels levels;
  frames.ChangeColorCode(48, levels);
  EXPECT_EQ(frames.ColorCode(), 48);
  EXPECT_EQ(frames.Device().Bitmap(), ApplyBackgroundColor(before[1], levels, 48));
  EXPECT_EQ(Dots(frames.Device().Bitmap()), Dots(before[1]));
  EXPECT_EQ(frames.Device().BitmapListItem(0), before[0]);
  EXPECT_EQ(frames.Device().BitmapListItem(2), before[2]);
  OutputFrames empty;
  empty.ChangeColorCode(5, levels);
  EXPECT_EQ(empty.ColorCode(), 5);
  EXPECT_EQ(empty.Count(), 0);
}

class OutputFramesFiles : public testing::Test {
 protected:
  std::filesystem::path File(const char* name) const { return dir_ / name; }
  test::TempDir dir_;
};

// Which frames of a file a load takes, and where they go.
TEST_F(OutputFramesFiles, LoadInsertsTheFirstFramesThatFitFromItsIndexOn) {
  struct Case {
    const char* name;
    int framesBefore;
    int at;
    int count;
    int inserted;
  };
  WriteDeviceFile(File("three.qma"), {0, 1, 2}, 0x27);
  for (const Case c : {Case{"into an empty list", 0, 0, 3, 3}, Case{"at the start", 4, 0, 3, 3},
                       Case{"in the middle", 4, 2, 3, 3}, Case{"fewer than it holds", 4, 4, 2, 2},
                       Case{"more than it holds", 4, 1, 9, 3},
                       Case{"no more than there is room for", 88, 88, 3, 2},
                       Case{"none into a full list", 90, 5, 3, 0}}) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(c.framesBefore);
    const std::vector<Raster> before = Pictures(frames.Colour());
    const ColorLevels levels;

    const OutputFrames::Loaded loaded = frames.Load(File("three.qma"), c.at, c.count, levels);

    EXPECT_EQ(loaded.status, kDeviceFileOk);
    EXPECT_EQ(loaded.next, c.at + c.inserted);
    ASSERT_EQ(frames.Count(), c.framesBefore + c.inserted);
    ExpectParallel(frames);
    for (int i = 0; i < c.inserted; ++i) {
      const Raster& device = frames.Device().BitmapListItem(c.at + i);
      EXPECT_EQ(Dots(device), Dots(TaggedDeviceFrame(i))) << i;
      EXPECT_EQ(device.Palette(),
                ApplyBackgroundColor(TaggedDeviceFrame(i), levels, 0x27).Palette());
      EXPECT_EQ(frames.Colour().BitmapListItem(c.at + i).Bits(), 24);
    }
    std::vector<Raster> others = Pictures(frames.Colour());
    others.erase(others.begin() + c.at, others.begin() + c.at + c.inserted);
    EXPECT_EQ(others, before);
    // The frames take the file's colour code once one of its frames is in.
    EXPECT_EQ(frames.ColorCode(), c.inserted > 0 ? 0x27 : kFullBackgroundColorCode);
  }
}

// Only the frames taken are read: damage after them does not stop the load.
TEST_F(OutputFramesFiles, LoadReadsNoRecordPastTheFramesItTakes) {
  WriteDeviceFile(File("three.qma"), {0, 1, 2}, 0x27);
  std::filesystem::resize_file(File("three.qma"),
                               std::filesystem::file_size(File("three.qma")) - 1);
  OutputFrames frames = MakeOutputFrames(88);
  const OutputFrames::Loaded loaded = frames.Load(File("three.qma"), 88, 3, ColorLevels());
  EXPECT_EQ(loaded.status, kDeviceFileOk);
  EXPECT_EQ(loaded.next, 90);
  ASSERT_EQ(frames.Count(), 90);
  EXPECT_EQ(Dots(frames.Device().BitmapListItem(89)), Dots(TaggedDeviceFrame(1)));
}

// A damaged file takes no frame, not even those read before the damage,
// and leaves the colour code.
TEST_F(OutputFramesFiles, AFailedLoadInsertsNothing) {
  WriteDeviceFile(File("two.qma"), {0, 1}, 0x15);
  std::filesystem::resize_file(File("two.qma"), std::filesystem::file_size(File("two.qma")) - 1);
  OutputFrames frames = MakeOutputFrames(2);
  const OutputFrames::Loaded loaded = frames.Load(File("two.qma"), 1, 2, ColorLevels());
  EXPECT_EQ(loaded.status, kDeviceFileDamaged);
  EXPECT_EQ(loaded.next, 1);
  EXPECT_EQ(frames.Count(), 2);
  EXPECT_EQ(frames.ColorCode(), kFullBackgroundColorCode);
  EXPECT_EQ(frames.Load(File("none.qma"), 0, 1, ColorLevels()).status, kDeviceFileCannotOpen);
  EXPECT_EQ(frames.Load(File("two.txt"), 0, 1, ColorLevels()).status, kDeviceFileCannotOpen);
}

// Saved frames read back as the same dots with the frames' colour code,
// whatever background colour tints them on screen.
TEST_F(OutputFramesFiles, SaveWritesTheDotsAndTheColourCode) {
  OutputFrames frames;
  for (int tag = 0; tag < 3; ++tag) {
    frames.Insert(-1, ToRgb24(TaggedDeviceFrame(tag)),
                  ApplyBackgroundColor(TaggedDeviceFrame(tag), ColorLevels(), 0x12));
  }
  frames.SetColorCode(0x2D);
  ASSERT_EQ(frames.Save(File("out.qma")), kDeviceFileOk);
  ASSERT_EQ(frames.Save(File("out.qml")), kDeviceFileOk);

  CustumFileControl control;
  TLead read;
  TLead scratch;
  control.SetFileName(File("out.qma"));
  ASSERT_EQ(control.LoadFrames(read, scratch), kDeviceFileOk);
  ASSERT_EQ(read.BitmapListCount(), 3);
  for (int tag = 0; tag < 3; ++tag) {
    EXPECT_EQ(Dots(read.BitmapListItem(tag)), Dots(TaggedDeviceFrame(tag))) << tag;
  }
  EXPECT_EQ(control.FrameCodes(), (std::vector<std::uint8_t>{0x2D, 0x2D, 0x2D}));
  // A picture file takes the first frame.
  control.SetFileName(File("out.qml"));
  ASSERT_EQ(control.LoadFrames(read, scratch), kDeviceFileOk);
  ASSERT_EQ(read.BitmapListCount(), 1);
  EXPECT_EQ(Dots(read.BitmapListItem(0)), Dots(TaggedDeviceFrame(0)));
}

// Saving writes the dot values themselves: a panel whose blue channel has
// two levels tints the frames' full level with no blue at all, and the
// frames still read back as they were.
TEST_F(OutputFramesFiles, SavedDotsDoNotDependOnTheColourLevels) {
  ColorLevels twoBlueLevels;
  twoBlueLevels.blue.SetCount(2);
  twoBlueLevels.blue.levels = {0, 255, 0, 0};
  twoBlueLevels.blue.ClearBeyondCount();
  OutputFrames frames;
  for (int tag = 0; tag < 3; ++tag) {
    frames.Insert(-1, ToRgb24(TaggedDeviceFrame(tag)),
                  ApplyBackgroundColor(TaggedDeviceFrame(tag), twoBlueLevels, 0x3F));
  }
  frames.SetColorCode(0x3F);
  ASSERT_EQ(frames.Save(File("two-blue.qma")), kDeviceFileOk);

  CustumFileControl control;
  TLead read;
  TLead scratch;
  control.SetFileName(File("two-blue.qma"));
  ASSERT_EQ(control.LoadFrames(read, scratch), kDeviceFileOk);
  ASSERT_EQ(read.BitmapListCount(), 3);
  for (int tag = 0; tag < 3; ++tag) {
    EXPECT_EQ(Dots(read.BitmapListItem(tag)), Dots(TaggedDeviceFrame(tag))) << tag;
  }
}

// With the default levels the file is byte for byte what writing the frames
// drawn in the full background colour gives, as saving always wrote it.
TEST_F(OutputFramesFiles, WithTheDefaultLevelsTheSavedBytesAreUnchanged) {
  const ColorLevels levels;
  OutputFrames frames;
  TLead fullColour;
  for (int tag = 0; tag < 4; ++tag) {
    const Raster device = ApplyBackgroundColor(TaggedDeviceFrame(tag), levels, 0x21);
    frames.Insert(-1, ToRgb24(device), device);
    fullColour.InsertBitmapListItem(-1,
                                    ApplyBackgroundColor(device, levels, kFullBackgroundColorCode));
  }
  frames.SetColorCode(0x21);
  fullColour.SetBitmapListIndex(0);
  for (const char* extension : {".qma", ".qml"}) {
    SCOPED_TRACE(extension);
    const std::filesystem::path saved = File("saved") += extension;
    const std::filesystem::path before = File("before") += extension;
    ASSERT_EQ(frames.Save(saved), kDeviceFileOk);
    CustumFileControl writer;
    writer.SetFileName(before);
    writer.ColorCode = 0x21;
    ASSERT_EQ(writer.SaveFrames(fullColour), kDeviceFileOk);
    ASSERT_FALSE(test::ReadText(saved).empty());
    EXPECT_EQ(test::ReadText(saved), test::ReadText(before));
  }
}

TEST_F(OutputFramesFiles, SaveRefusesNoFramesAndNamesThatAreNoDeviceFiles) {
  EXPECT_EQ(OutputFrames().Save(File("empty.qma")), kDeviceFileUnstorable);
  EXPECT_EQ(MakeOutputFrames(1).Save(File("one.png")), kDeviceFileCannotOpen);
  EXPECT_FALSE(std::filesystem::exists(File("one.png")));
}

}  // namespace
}  // namespace dw
