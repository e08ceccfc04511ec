#include <gtest/gtest.h>

#include <vector>

#include "core/ReduceToDeviceLevels.h"
#include "core/engine/Effects.h"
#include "core/engine/TLead.h"
#include "edit/OutputFrames.h"
#include "edit/Undoctl.h"
#include "tests/support/FrameLists.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

using test::Pictures;

// The lists go in one order, colour then device, and neither takes the other's place: a swap,
// or bare lists whose order nothing checks, does not compile.
template <class First, class Second>
constexpr bool kSnapshotTakes = requires(TUndoControl undo, First a, Second b) {
  undo.AddSnapshot(0, 1, a, b);
};
template <class First, class Second>
constexpr bool kUndoTakes = requires(TUndoControl undo, First a, Second b) {
  undo.UndoLast(a, b);
};
template <class First, class Second>
constexpr bool kCaptureTakes = requires(TUndoData data, First a, Second b) {
  data.Capture(0, 1, a, b);
};
template <class First, class Second>
constexpr bool kRestoreTakes = requires(TUndoData data, First a, Second b) {
  data.Restore(a, b);
};
static_assert(kSnapshotTakes<ColourList, DeviceList> && kUndoTakes<ColourList, DeviceList> &&
              kCaptureTakes<ColourList, DeviceList> && kRestoreTakes<ColourList, DeviceList>);
static_assert(!kSnapshotTakes<DeviceList, ColourList> && !kUndoTakes<DeviceList, ColourList> &&
              !kCaptureTakes<DeviceList, ColourList> && !kRestoreTakes<DeviceList, ColourList>);
static_assert(!kSnapshotTakes<TLead*, TLead*> && !kUndoTakes<TLead*, TLead*> &&
              !kCaptureTakes<TLead*, TLead*> && !kRestoreTakes<TLead*, TLead*>);

// Burns a white block into a device frame, as a text insertion does.
void BurnBlock(TLead& device, int frame) {
  Raster& picture = device.BitmapListItem(frame);
  for (int y = 10; y < 20; ++y) {
    for (int x = 30; x < 60; ++x) picture.SetIndex(x, y, 3);
  }
}

TEST(UndoHistory, KeepsTheTenNewestOfElevenApplications) {
  OutputFrames frames = test::MakeOutputFrames(3);
  const TUndoControl& undo = frames.History();
  std::vector<std::vector<Raster>> colourAfter;
  std::vector<std::vector<Raster>> deviceAfter;
  for (int step = 0; step < 11; ++step) {
    frames.ApplyToAll(Effect::kBrightness, 100, Dither::Burkes);
    colourAfter.push_back(Pictures(frames.Colour()));
    deviceAfter.push_back(Pictures(frames.Device()));
    EXPECT_EQ(undo.Count(), step < 10 ? step + 1 : 10);
  }
  for (int press = 1; press <= 10; ++press) {
    frames.Undo();
    // Press k goes back to the state after application 11 - k.
    EXPECT_EQ(Pictures(frames.Colour()), colourAfter[10 - press]) << "press " << press;
    EXPECT_EQ(Pictures(frames.Device()), deviceAfter[10 - press]) << "press " << press;
    EXPECT_EQ(undo.Count(), 10 - press);
  }
  // The snapshot taken before the first application was dropped.
  frames.Undo();
  EXPECT_EQ(Pictures(frames.Colour()), colourAfter[0]);
  EXPECT_EQ(Pictures(frames.Device()), deviceAfter[0]);
  EXPECT_EQ(undo.Count(), 0);
}

TEST(UndoHistory, SmallerDepthDropsTheOldestAndNeverGrowsPastIt) {
  TLead device;
  device.InsertBitmapListItem(-1, Raster(4, 1, 2));
  TUndoControl undo(2);
  // Each snapshot holds the frame as it was, told apart by one dot.
  for (std::uint8_t value = 0; value < 3; ++value) {
    device.BitmapListItem(0).SetIndex(0, 0, value);
    EXPECT_EQ(undo.AddSnapshot(0, 1, ColourList(nullptr), DeviceList(&device)),
              value < 2 ? value + 1 : 2);
  }
  device.BitmapListItem(0).SetIndex(0, 0, 3);
  undo.UndoLast(ColourList(nullptr), DeviceList(&device));
  EXPECT_EQ(device.Bitmap().IndexAt(0, 0), 2);
  undo.UndoLast(ColourList(nullptr), DeviceList(&device));
  EXPECT_EQ(device.Bitmap().IndexAt(0, 0), 1);
  undo.UndoLast(ColourList(nullptr), DeviceList(&device));
  EXPECT_EQ(device.Bitmap().IndexAt(0, 0), 1);
}

// Palettes are part of a device frame (the background colour tints the
// current one); undo gives back every byte of both lists.
TEST(UndoHistory, UndoOfAnEffectRestoresBothListsBitForBit) {
  OutputFrames frames = test::MakeOutputFrames(5);
  frames.DeviceFrame(2).Palette() = {{0, 0, 0}, {85, 0, 0}, {170, 0, 0}, {255, 0, 0}};
  const std::vector<Raster> colourBefore = Pictures(frames.Colour());
  const std::vector<Raster> deviceBefore = Pictures(frames.Device());

  frames.ApplyToAll(Effect::kContrast, 300, Dither::Ordered);
  ASSERT_NE(Pictures(frames.Colour()), colourBefore);
  frames.Undo();

  EXPECT_EQ(Pictures(frames.Colour()), colourBefore);
  EXPECT_EQ(Pictures(frames.Device()), deviceBefore);
  EXPECT_EQ(frames.History().Count(), 0);
}

// Effect, then text into frame 1 alone: the first undo takes the text away
// and keeps the effect, the second takes the effect away.
TEST(UndoHistory, DeviceOnlySnapshotLeavesTheColourFramesAlone) {
  test::FrameLists frames = test::MakeFrameLists(3);
  const std::vector<Raster> colourBefore = Pictures(frames.colour);
  const std::vector<Raster> deviceBefore = Pictures(frames.device);
  TUndoControl undo(10);
  // An inversion of every frame, recorded as the effects page records it.
  undo.AddSnapshot(0, 3, ColourList(&frames.colour), DeviceList(&frames.device));
  for (int i = 0; i < 3; ++i) {
    frames.colour.BitmapListItem(i) = Invert(frames.colour.BitmapListItem(i));
    frames.device.BitmapListItem(i) =
        ReduceToDeviceLevels(frames.colour.BitmapListItem(i), Dither::Burkes);
  }
  const std::vector<Raster> colourAfterEffect = Pictures(frames.colour);
  const std::vector<Raster> deviceAfterEffect = Pictures(frames.device);

  frames.device.SetBitmapListIndex(1);
  undo.AddSnapshot(1, 1, ColourList(nullptr), DeviceList(&frames.device));
  BurnBlock(frames.device, 1);
  // A change to a colour frame after a device-only snapshot is not undone.
  frames.colour.BitmapListItem(0).Set(0, 0, {1, 2, 3});
  const std::vector<Raster> colourEdited = Pictures(frames.colour);

  undo.UndoLast(ColourList(&frames.colour), DeviceList(&frames.device));
  EXPECT_EQ(Pictures(frames.device), deviceAfterEffect);
  EXPECT_EQ(Pictures(frames.colour), colourEdited);

  undo.UndoLast(ColourList(&frames.colour), DeviceList(&frames.device));
  EXPECT_EQ(Pictures(frames.device), deviceBefore);
  EXPECT_EQ(Pictures(frames.colour), colourBefore);
  EXPECT_NE(colourAfterEffect, colourBefore);
}

// Text into frames 3 to 5 of 20 records all device frames; undo gives all
// 20 back, also those a later step changed outside the range.
TEST(UndoHistory, WholeListDeviceSnapshotRestoresEveryFrame) {
  test::FrameLists frames = test::MakeFrameLists(20);
  const std::vector<Raster> deviceBefore = Pictures(frames.device);
  TUndoControl undo(10);
  undo.AddSnapshot(0, frames.device.BitmapListCount(), ColourList(nullptr),
                   DeviceList(&frames.device));
  for (int frame : {2, 3, 4, 0, 19}) BurnBlock(frames.device, frame);

  undo.UndoLast(ColourList(&frames.colour), DeviceList(&frames.device));
  EXPECT_EQ(Pictures(frames.device), deviceBefore);
}

TEST(UndoHistory, CaptureLeavesTheLastCopiedFrameCurrentAndUndoKeepsTheLength) {
  test::FrameLists frames = test::MakeFrameLists(6);
  TUndoControl undo(10);
  undo.AddSnapshot(1, 3, ColourList(&frames.colour), DeviceList(&frames.device));
  EXPECT_EQ(frames.colour.BitmapListIndex(), 3);
  EXPECT_EQ(frames.device.BitmapListIndex(), 3);

  frames.colour.SetBitmapListIndex(0);
  undo.UndoLast(ColourList(&frames.colour), DeviceList(&frames.device));
  EXPECT_EQ(frames.colour.BitmapListCount(), 6);
  EXPECT_EQ(frames.device.BitmapListCount(), 6);
}

TEST(UndoHistory, ClearDropsEverySnapshot) {
  OutputFrames frames = test::MakeOutputFrames(2);
  for (int i = 0; i < 4; ++i) frames.ApplyToAll(Effect::kInversion, 0, Dither::Burkes);
  const std::vector<Raster> colourNow = Pictures(frames.Colour());
  const std::vector<Raster> deviceNow = Pictures(frames.Device());

  frames.History().Clear();
  EXPECT_EQ(frames.History().Count(), 0);
  EXPECT_EQ(frames.History().Bytes(), 0u);
  frames.Undo();
  EXPECT_EQ(Pictures(frames.Colour()), colourNow);
  EXPECT_EQ(Pictures(frames.Device()), deviceNow);
  // The history works again after clearing.
  frames.ApplyToAll(Effect::kInversion, 0, Dither::Burkes);
  EXPECT_EQ(frames.History().Count(), 1);
}

// A load into an empty list ends with an apply step, which records a
// snapshot of no frames; undoing it changes nothing.
TEST(UndoHistory, SnapshotOfNoFramesCountsAndRestoresNothing) {
  TLead colour;
  TLead device;
  TUndoControl undo(10);
  EXPECT_EQ(undo.AddSnapshot(0, colour.BitmapListCount(), ColourList(&colour), DeviceList(&device)),
            1);
  undo.UndoLast(ColourList(&colour), DeviceList(&device));
  EXPECT_EQ(undo.Count(), 0);
  EXPECT_FALSE(colour.HasBitmap());
  EXPECT_FALSE(device.HasBitmap());
}

// A run reaching past the lists copies only the frames that exist, and
// restoring into a list that has fewer items never adds any.
TEST(UndoHistory, RunsAreCutToTheFramesThatExist) {
  test::FrameLists frames = test::MakeFrameLists(3);
  const std::vector<Raster> deviceBefore = Pictures(frames.device);
  TUndoControl undo(10);
  undo.AddSnapshot(1, 5, ColourList(nullptr), DeviceList(&frames.device));
  EXPECT_EQ(undo.Bytes(), 2 * (deviceBefore[0].DataSize() + 4 * sizeof(Rgb)));
  BurnBlock(frames.device, 2);
  undo.UndoLast(ColourList(nullptr), DeviceList(&frames.device));
  EXPECT_EQ(Pictures(frames.device), deviceBefore);

  undo.AddSnapshot(0, 3, ColourList(nullptr), DeviceList(&frames.device));
  frames.device.SetBitmapListIndex(2);
  frames.device.RemoveBitmap();
  undo.UndoLast(ColourList(nullptr), DeviceList(&frames.device));
  EXPECT_EQ(Pictures(frames.device), (std::vector<Raster>{deviceBefore[0], deviceBefore[1]}));
}

}  // namespace
}  // namespace dw
