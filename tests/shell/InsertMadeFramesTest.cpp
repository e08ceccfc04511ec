#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "core/ReduceToDeviceLevels.h"
#include "edit/OutputFrames.h"
#include "input/Picmcut.h"
#include "shell/InsertMadeFrames.h"
#include "tests/support/FrameLists.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScenePicture.h"

namespace dw {
namespace {

Raster Busy(unsigned seed) { return test::BusyPicture(160, 54, 0, 255, seed); }

// S, g1, E, then E, g1 and S again as copies: the course of N = 6 there and
// back.
std::vector<MadeFrame> Made() {
  return {{Busy(11)}, {Busy(12)}, {Busy(13)}, {{}, 1}, {{}, 3}, {{}, 5}};
}

TEST(InsertMadeFrames, InsertsNewFramesWithTheirReductionAndCopiesFramesMade) {
  OutputFrames frames = test::MakeOutputFrames(2, Dither::Ordered);
  const Raster first = frames.Colour().BitmapListItem(0);
  const Raster second = frames.Colour().BitmapListItem(1);
  EXPECT_EQ(InsertMadeFrames(frames, 1, Made(), Dither::Ordered), 7);
  ASSERT_EQ(frames.Count(), 8);
  const std::vector<Raster> colour = {first,    Busy(11), Busy(12), Busy(13),
                                      Busy(13), Busy(12), Busy(11), second};
  EXPECT_EQ(test::Pictures(frames.Colour()), colour);
  for (int i = 1; i < 7; ++i) {
    EXPECT_EQ(frames.Device().BitmapListItem(i),
              ReduceToDeviceLevels(colour[static_cast<std::size_t>(i)], Dither::Ordered))
        << i;
  }
  // The last frame inserted is current.
  EXPECT_EQ(frames.Device().BitmapListIndex(), 6);
  EXPECT_EQ(frames.Colour().BitmapListIndex(), 6);
}

// Each new frame is reduced against the device frame before it in the list,
// the first one against the frame it follows; copies stay copies.
TEST(InsertMadeFrames, SteadyDitheringReducesAgainstTheFrameBefore) {
  const auto still = [](unsigned frame) { return test::NoisyStill(160, 54, frame); };
  OutputFrames frames;
  for (unsigned i = 0; i < 2; ++i) {
    frames.Insert(-1, still(i), ReduceToDeviceLevels(still(i), Dither::Burkes));
  }
  const Raster last = frames.Device().BitmapListItem(1);
  const std::vector<MadeFrame> made = {{still(2)}, {still(3)}, {{}, 2}};
  EXPECT_EQ(InsertMadeFrames(frames, 1, made, Dither::Steady), 4);
  ASSERT_EQ(frames.Count(), 5);
  const Raster second =
      ReduceToDeviceLevels(still(2), Dither::Steady, frames.Device().BitmapListItem(0));
  const Raster third = ReduceToDeviceLevels(still(3), Dither::Steady, second);
  EXPECT_NE(second, ReduceToDeviceLevels(still(2), Dither::Burkes));
  EXPECT_EQ(frames.Device().BitmapListItem(1), second);
  EXPECT_EQ(frames.Device().BitmapListItem(2), third);
  EXPECT_EQ(frames.Device().BitmapListItem(3), second);
  EXPECT_EQ(frames.Device().BitmapListItem(4), last);
}

// Frames that pan two dots a frame across a scene: told the motion, each
// keeps the dots of the one before where the picture came from; told it
// is still, the dots stay on the panel while the picture slides under them;
// told it is unknown, a frame is reduced without the one before.
TEST(InsertMadeFrames, SteadyDotsMoveByEachFramesMotion) {
  const auto pan = [](std::optional<Motion> motion) {
    std::vector<MadeFrame> made;
    for (int i = 0; i < 4; ++i) {
      made.push_back({test::ScenePicture(160, 54, 2 * i, 0), -1, i == 0 ? Motion() : motion});
    }
    OutputFrames frames;
    InsertMadeFrames(frames, 0, made, Dither::Steady);
    int differing = 0;
    for (int i = 1; i < 4; ++i) {
      const Raster& before = frames.Device().BitmapListItem(i - 1);
      const Raster& now = frames.Device().BitmapListItem(i);
      for (int y = 0; y < 54; ++y) {
        for (int x = 0; x < 158; ++x) differing += now.IndexAt(x, y) != before.IndexAt(x + 2, y);
      }
    }
    return std::pair(differing, frames.Device().BitmapListItem(3));
  };
  const int followed = pan(Motion{-2, 0, 1, 1}).first;
  EXPECT_LT(followed * 50, 3 * 158 * 54);
  EXPECT_LT(followed * 4, pan(Motion()).first);
  EXPECT_EQ(pan(std::nullopt).second,
            ReduceToDeviceLevels(test::ScenePicture(160, 54, 6, 0), Dither::Steady));
}

TEST(InsertMadeFrames, PlacesAnIndexOutsideTheFramesAfterTheLast) {
  for (const int at : {-1, 3}) {
    OutputFrames frames = test::MakeOutputFrames(2);
    EXPECT_EQ(InsertMadeFrames(frames, at, Made(), Dither::Burkes), 8) << at;
    ASSERT_EQ(frames.Count(), 8) << at;
    EXPECT_EQ(frames.Colour().BitmapListItem(2), Busy(11)) << at;
    EXPECT_EQ(frames.Colour().BitmapListItem(7), Busy(11)) << at;
  }
}

TEST(InsertMadeFrames, InsertsNothingWhenTheFramesDoNotAllFit) {
  OutputFrames frames = test::MakeOutputFrames(OutputFrames::kMaxFrames - 5);
  const std::vector<Raster> before = test::Pictures(frames.Colour());
  EXPECT_EQ(InsertMadeFrames(frames, 0, Made(), Dither::Burkes), 0);
  EXPECT_EQ(test::Pictures(frames.Colour()), before);
}

}  // namespace
}  // namespace dw
