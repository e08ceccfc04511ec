#include <gtest/gtest.h>

#include "input/Framectl.h"
#include "input/InputStoreFrames.h"
#include "tests/input/FakeFrameSource.h"

namespace dw {
namespace {

using test::FakeFrameSource;
using test::FileOf;
using test::FrameOf;

// Frames are numbered from 1 across the sources in store order; a frame
// that is counted but does not decode gives no picture, not the frame the
// source last showed.
TEST(InputStoreFrames, GivesFramesByNumberAcrossTheSources) {
  FakeFrameSource decoder;
  decoder.Add("a.jpg", {});
  decoder.Add("b.avi", {.frames = 150, .counted = 155});
  decoder.Add("c.png", {});
  TFrameControl store(decoder);
  InputStoreFrames frames(store);
  EXPECT_TRUE(frames.Frame(1).Empty());
  for (const char* file : {"a.jpg", "b.avi", "c.png"}) {
    ASSERT_EQ(store.InsertAfter(file, 100), kInputOk) << file;
  }
  struct Case {
    int number;
    int file;   // -1: no picture
    int frame;  // 0-based within its file
  };
  const Case cases[] = {
      {1, 1, 0},    {2, 2, 0},    {151, 2, 149}, {157, 3, 0},  {101, 2, 99},
      {152, -1, 0}, {156, -1, 0}, {0, -1, 0},    {158, -1, 0},
  };
  for (const Case& c : cases) {
    const Raster& picture = frames.Frame(c.number);
    if (c.file < 0) {
      EXPECT_TRUE(picture.Empty()) << c.number;
    } else {
      EXPECT_EQ(FileOf(picture), c.file) << c.number;
      EXPECT_EQ(FrameOf(picture), c.frame) << c.number;
    }
  }
}

}  // namespace
}  // namespace dw
