#include <gtest/gtest.h>

#include <vector>

#include "core/ReduceToDeviceLevels.h"
#include "core/engine/Effects.h"
#include "edit/ApplyToAllFrames.h"
#include "edit/Undoctl.h"
#include "tests/support/FrameLists.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

using test::Pictures;

constexpr int kDitherBurkes = 0;
constexpr int kDitherNone = 2;

// Effect 0 keeps the colour frames and derives every device frame afresh
// with the current dithering: text burnt into a device frame goes.
TEST(ApplyToAllFrames, EffectNoneReReducesEveryDeviceFrame) {
  test::FrameLists frames = test::MakeFrameLists(4, kDitherNone);
  Raster& texted = frames.device.BitmapListItem(1);
  for (int x = 0; x < 160; ++x) texted.SetIndex(x, 27, 3);
  const std::vector<Raster> colourBefore = Pictures(frames.colour);
  TUndoControl undo(10);

  ApplyToAllFrames(frames.colour, frames.device, undo, 0, 0, kDitherBurkes);

  EXPECT_EQ(Pictures(frames.colour), colourBefore);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frames.device.BitmapListItem(i), ReduceToDeviceLevels(colourBefore[i], kDitherBurkes))
        << "frame " << i;
    EXPECT_NE(frames.device.BitmapListItem(i), ReduceToDeviceLevels(colourBefore[i], kDitherNone))
        << "frame " << i;
  }
  EXPECT_EQ(undo.Count(), 1);
}

// The effect is baked into the colour frames, so a second press applies it
// on top of the first.
TEST(ApplyToAllFrames, ApplyingTwiceBakesTheEffectTwice) {
  test::FrameLists frames = test::MakeFrameLists(3, kDitherNone);
  const std::vector<Raster> colourBefore = Pictures(frames.colour);
  TUndoControl undo(10);

  ApplyToAllFrames(frames.colour, frames.device, undo, 1, 400, kDitherNone);
  ApplyToAllFrames(frames.colour, frames.device, undo, 1, 400, kDitherNone);

  for (int i = 0; i < 3; ++i) {
    const Raster twice = Intensity(Intensity(colourBefore[i], 400), 400);
    EXPECT_EQ(frames.colour.BitmapListItem(i), twice) << "frame " << i;
    EXPECT_EQ(frames.device.BitmapListItem(i), ReduceToDeviceLevels(twice, kDitherNone))
        << "frame " << i;
    EXPECT_NE(twice, Intensity(colourBefore[i], 400)) << "frame " << i;
  }
  EXPECT_EQ(undo.Count(), 2);
}

TEST(ApplyToAllFrames, KeepsTheCurrentFrameAndTheListLengths) {
  test::FrameLists frames = test::MakeFrameLists(5, kDitherNone);
  frames.colour.SetBitmapListIndex(2);
  frames.device.SetBitmapListIndex(2);
  TUndoControl undo(10);

  ApplyToAllFrames(frames.colour, frames.device, undo, 6, 0, kDitherBurkes);

  EXPECT_EQ(frames.colour.BitmapListIndex(), 2);
  EXPECT_EQ(frames.device.BitmapListIndex(), 2);
  EXPECT_EQ(frames.colour.BitmapListCount(), 5);
  EXPECT_EQ(frames.device.BitmapListCount(), 5);
  EXPECT_EQ(frames.device.Bitmap().Bits(), 2);
  EXPECT_EQ(frames.colour.Bitmap().Bits(), 24);
}

// A load into an empty list still applies: no frame appears, and the one
// snapshot it records holds nothing to undo.
TEST(ApplyToAllFrames, EmptyListsRecordOneSnapshotAndStayEmpty) {
  TLead colour;
  TLead device;
  TUndoControl undo(10);
  ApplyToAllFrames(colour, device, undo, 6, 0, kDitherBurkes);
  EXPECT_FALSE(colour.HasBitmap());
  EXPECT_FALSE(device.HasBitmap());
  EXPECT_EQ(undo.Count(), 1);
  EXPECT_EQ(undo.Bytes(), 0u);
}

}  // namespace
}  // namespace dw
