#include <gtest/gtest.h>

#include <vector>

#include "edit/BurnText.h"
#include "edit/OutputFrames.h"
#include "tests/support/FrameLists.h"

namespace dw {
namespace {

using test::MakeOutputFrames;
using test::Pictures;

// A white block of 6 x 4 dots with a black outline.
TextPictures Block() {
  TextInk ink(8, 6);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) ink.Set(x, y);
  }
  return DecorateText(ink, kTextOutline, 3, 0);
}

TEST(OutputFramesText, OneFrameTakesTheTextAndUndoTakesItBack) {
  OutputFrames frames = MakeOutputFrames(5);
  frames.Select(2);
  const std::vector<Raster> colour = Pictures(frames.Colour());
  const std::vector<Raster> device = Pictures(frames.Device());
  ASSERT_EQ(frames.InsertText(2, Block(), {30, 10}), kOutputOk);
  EXPECT_EQ(frames.History().Count(), 1);
  EXPECT_EQ(frames.Device().BitmapListIndex(), 2);
  EXPECT_EQ(frames.DeviceFrame(2), BurnText(device[2], Block(), {30, 10}));
  EXPECT_NE(frames.DeviceFrame(2), device[2]);
  for (const int other : {0, 1, 3, 4}) EXPECT_EQ(frames.DeviceFrame(other), device[other]);
  // Colour frames never take text.
  EXPECT_EQ(Pictures(frames.Colour()), colour);

  EXPECT_EQ(frames.InsertText(5, Block(), {0, 0}), kOutputNoFrame);
  EXPECT_EQ(frames.History().Count(), 1);
  frames.Undo();
  EXPECT_EQ(Pictures(frames.Device()), device);
  EXPECT_EQ(Pictures(frames.Colour()), colour);
}

TEST(OutputFramesText, ARangeRecordsEveryFrameAndUndoRestoresThemAll) {
  struct Case {
    const char* name;
    int first;
    int last;
    std::vector<int> burnt;  // 0-based
  };
  const Case cases[] = {
      {"frames 3 to 5 of 20", 3, 5, {2, 3, 4}},
      {"all", 1, 20, {}},
      {"start after end", 9, 3, {}},
      {"start past the frames", 21, 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputFrames frames = MakeOutputFrames(20);
    frames.Select(7);
    const std::vector<Raster> device = Pictures(frames.Device());
    frames.InsertTextRange(c.first, c.last, Block(), {-2, 50});
    EXPECT_EQ(frames.History().Count(), 1);
    EXPECT_EQ(frames.Device().BitmapListIndex(), 7);
    std::vector<int> burnt = c.burnt;
    if (c.first == 1 && c.last == 20) {
      for (int i = 0; i < 20; ++i) burnt.push_back(i);
    }
    for (int i = 0; i < 20; ++i) {
      const bool inRange = std::find(burnt.begin(), burnt.end(), i) != burnt.end();
      EXPECT_EQ(frames.DeviceFrame(i),
                inRange ? BurnText(device[static_cast<std::size_t>(i)], Block(), {-2, 50})
                        : device[static_cast<std::size_t>(i)])
          << "frame " << i;
    }
    frames.Undo();
    EXPECT_EQ(Pictures(frames.Device()), device);
  }
}

// Device frames are made afresh from the colour frames, so applying an
// effect to all of them takes burnt-in text away again; undo twice brings
// back first the text and then the frames before the effect.
TEST(OutputFramesText, ApplyingAnEffectAfterwardsRemovesTheText) {
  OutputFrames frames = MakeOutputFrames(3, Dither::Burkes);
  frames.Select(0);
  const std::vector<Raster> before = Pictures(frames.Device());
  frames.InsertText(0, Block(), {0, 0});
  const Raster texted = frames.DeviceFrame(0);
  frames.ApplyToAll(Effect::kNone, 0, Dither::Burkes);
  EXPECT_EQ(Pictures(frames.Device()), before);
  frames.Undo();
  EXPECT_EQ(frames.DeviceFrame(0), texted);
  frames.Undo();
  EXPECT_EQ(Pictures(frames.Device()), before);
}

// An effect, then text into one frame: the first undo takes the text from
// that device frame alone, the second puts both lists back as they were
// before the effect.
TEST(OutputFramesText, UndoTakesTheTextBackBeforeTheEffect) {
  OutputFrames frames = MakeOutputFrames(3, Dither::Burkes);
  const std::vector<Raster> colour = Pictures(frames.Colour());
  const std::vector<Raster> device = Pictures(frames.Device());
  frames.ApplyToAll(Effect::kInversion, 0, Dither::None);
  const std::vector<Raster> invertedColour = Pictures(frames.Colour());
  const std::vector<Raster> inverted = Pictures(frames.Device());
  frames.InsertText(1, Block(), {5, 5});
  frames.Undo();
  EXPECT_EQ(Pictures(frames.Device()), inverted);
  EXPECT_EQ(Pictures(frames.Colour()), invertedColour);
  frames.Undo();
  EXPECT_EQ(Pictures(frames.Device()), device);
  EXPECT_EQ(Pictures(frames.Colour()), colour);
}

}  // namespace
}  // namespace dw
