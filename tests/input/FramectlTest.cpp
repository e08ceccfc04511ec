/*
 * Checks TFrameControl, which joins the frames of several files into one run of numbers and keeps
 * decoded pictures for the current file only, one window at a time. FakeFrameSource stands behind
 * the store: it logs counts, decodes and engine loads, and its pictures carry a file number and a
 * frame number. Tests therefore select a frame, then compare both the picture shown and the
 * requests it caused. Many clear the log just before the step they measure, since adding a file
 * already decodes. The later tests give the store a memory budget or make the fake run out of
 * memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "input/Framectl.h"
#include "tests/input/FakeFrameSource.h"

namespace dw {
namespace {

using test::FakeFrameSource;
using test::FileOf;
using test::FrameOf;

// Each source as "name@firstIndex", in store order.
std::vector<std::string> Layout(const TFrameControl& store) {
  std::vector<std::string> layout;
  for (const TFrameData& s : store.Sources()) {
    layout.push_back(s.fileName.stem().string() + "@" + std::to_string(s.firstIndex));
  }
  return layout;
}

// Gives an empty name for an empty store, so callers can compare it without checking Current()
// first.
std::string CurrentName(const TFrameControl& store) {
  return store.Current() == nullptr ? "" : store.Current()->fileName.stem().string();
}

// The store's invariants: contiguous numbering from 0, the total, and
// decoded frames in the current source alone.
void ExpectInvariants(const TFrameControl& store) {
  // The running sum of the frame counts is the index the next source must start at: with a.jpg (1
  // frame) and b.avi (300) it goes 0, 1, 301, and the last value must equal the total.
  int next = 0;
  for (const TFrameData& s : store.Sources()) {
    EXPECT_EQ(s.firstIndex, next) << s.fileName;
    EXPECT_GT(s.frameCount, 0) << s.fileName;
    // Holds for stores with windows of the default size. A budget that makes windows of 7 allows a
    // base of 7, so the budget test checks bases against its own window size.
    EXPECT_EQ(s.windowBase % TFrameData::kWindow, 0) << s.fileName;
    // Compared by address, as the same file may be in the store twice.
    if (&s != store.Current()) {
      EXPECT_EQ(s.control.BitmapListCount(), 0) << s.fileName;
    }
    next += s.frameCount;
  }
  EXPECT_EQ(store.TotalFrames(), next);
  if (store.Sources().empty()) {
    EXPECT_EQ(store.Current(), nullptr);
    EXPECT_EQ(store.CurrentIndex(), 0);
  } else {
    EXPECT_EQ(store.Head(), &store.Sources().front());
    EXPECT_EQ(store.Tail(), &store.Sources().back());
  }
}

// Gives each test an empty store and five known files. The fake numbers files in the order they
// are added, so b.avi shows as file 2 and a file a test adds itself shows as 6.
class FrameControlTest : public ::testing::Test {
 protected:
  FrameControlTest() {
    decoder.Add("a.jpg", {});
    decoder.Add("b.avi", {.frames = 300});
    decoder.Add("c.bmp", {});
    decoder.Add("d.avi", {.frames = 250});
    decoder.Add("e.png", {});
  }

  // The current control's current picture as (file number, frame).
  std::pair<int, int> Shown() {
    // Needs a current source, because an empty store has no control to read from.
    const Raster& picture = store.CurrentControl()->Bitmap();
    return {FileOf(picture), FrameOf(picture)};
  }

  // Declared before the store, which keeps using it: members are built in this order and destroyed
  // in reverse. Tests change a file's behaviour through it after the store has already added that
  // file.
  FakeFrameSource decoder;
  TFrameControl store{decoder};
};

// With no source there is nothing to point to, so the lookups give null, and removing or clearing
// leaves the store empty and valid.
TEST_F(FrameControlTest, EmptyStoreHasNothingToSelectOrRemove) {
  EXPECT_EQ(store.Select(0), nullptr);
  EXPECT_EQ(store.SourceOf(1), nullptr);
  store.RemoveCurrent();
  store.Clear();
  EXPECT_EQ(store.TotalFrames(), 0);
  ExpectInvariants(store);
}

// With no current source to insert before or after, both calls must give the same result. The
// second round also shows that a cleared store accepts a first source again.
TEST_F(FrameControlTest, FirstSourceIsHeadTailAndCurrentWhicheverSide) {
  for (const bool after : {false, true}) {
    store.Clear();
    ASSERT_EQ(after ? store.InsertAfter("b.avi", 75) : store.InsertBefore("b.avi", 75), 0);
    EXPECT_EQ(store.Head(), store.Tail());
    EXPECT_EQ(store.Current(), store.Head());
    EXPECT_EQ(store.Current()->firstIndex, 0);
    EXPECT_EQ(store.Current()->zoom, 75);
    EXPECT_EQ(store.TotalFrames(), 300);
    EXPECT_EQ(store.CurrentIndex(), 0);
    // The first window is decoded and its first frame shown.
    EXPECT_EQ(store.CurrentControl()->BitmapListCount(), 100);
    EXPECT_EQ(Shown(), std::make_pair(2, 0));
    ExpectInvariants(store);
  }
}

// A source only counted decodes nothing until a frame is asked for, then
// a window at a time; the next source added is numbered after it.
TEST_F(FrameControlTest, CountedSourcesDecodeWhenAskedFor) {
  // Growth is measured from here, so the expected number of decodes covers only what the
  // selections cause.
  const std::size_t decodes = decoder.decodes.size();
  ASSERT_EQ(store.AppendCounted("b.avi"), 0);
  ASSERT_EQ(store.AppendCounted("b.avi"), 0);
  EXPECT_EQ(store.TotalFrames(), 600);
  // The source appended last becomes current even though nothing of it is decoded. Its first index
  // is the 300 frames of the first b.avi.
  EXPECT_EQ(store.Current()->firstIndex, 300);
  EXPECT_EQ(store.CurrentControl()->BitmapListCount(), 0);
  EXPECT_EQ(decoder.decodes.size(), decodes);
  // These are frames 42, 43 and 150 of the second b.avi. The first two lie in its window 0 to 99,
  // the third in the window that starts at 100.
  for (const int index : {342, 343, 450}) {
    ASSERT_NE(store.Select(index), nullptr);
    EXPECT_TRUE(store.Current()->HoldsFrame(index)) << index;
    EXPECT_EQ(Shown(), std::make_pair(2, index - 300));
  }
  // 342 alone, to learn the pictures' size, then its window, which holds
  // 343; one window for 450.
  EXPECT_EQ(decoder.decodes.size(), decodes + 3);
  ExpectInvariants(store);
}

TEST_F(FrameControlTest, InsertsRenumberEverySourceBehindTheNewOne) {
  struct Step {
    bool after;
    const char* file;
    std::vector<std::string> layout;
    int currentIndex;
  };
  // Each step inserts next to the source the previous step made current. Putting d.avi (250
  // frames) before c@1 gives d@1 and moves c to 251 and b to 252; e.png then goes after d, at 1 +
  // 250 = 251, and pushes both on by one.
  const std::vector<Step> steps = {
      {true, "a.jpg", {"a@0"}, 0},
      {true, "b.avi", {"a@0", "b@1"}, 1},
      {false, "c.bmp", {"a@0", "c@1", "b@2"}, 1},
      {false, "d.avi", {"a@0", "d@1", "c@251", "b@252"}, 1},
      {true, "e.png", {"a@0", "d@1", "e@251", "c@252", "b@253"}, 251},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.file);
    ASSERT_EQ(step.after ? store.InsertAfter(step.file, 100) : store.InsertBefore(step.file, 100),
              0);
    EXPECT_EQ(Layout(store), step.layout);
    // The inserted source becomes current whichever side it went to, and the position moves to its
    // first frame.
    EXPECT_EQ(CurrentName(store), std::filesystem::path(step.file).stem().string());
    EXPECT_EQ(store.CurrentIndex(), step.currentIndex);
    ExpectInvariants(store);
  }
}

TEST_F(FrameControlTest, InsertAfterTheTailAppends) {
  store.InsertAfter("a.jpg", 100);
  store.InsertAfter("b.avi", 100);
  // Makes a.jpg current again, so c.bmp lands between a and b rather than at the end.
  store.Select(0);
  store.InsertAfter("c.bmp", 100);
  EXPECT_EQ(Layout(store), (std::vector<std::string>{"a@0", "c@1", "b@2"}));
  // The store now holds 1 + 1 + 300 = 302 frames, so 301 is the last frame of b.avi. That makes
  // the tail current, and the next insert appends at 302.
  store.Select(301);
  store.InsertAfter("e.png", 100);
  EXPECT_EQ(Layout(store), (std::vector<std::string>{"a@0", "c@1", "b@2", "e@302"}));
  EXPECT_EQ(store.Tail()->fileName, "e.png");
  ExpectInvariants(store);
}

TEST_F(FrameControlTest, SelectAcrossSourcesReleasesThePreviousOne) {
  store.InsertAfter("a.jpg", 100);
  store.InsertAfter("b.avi", 100);
  store.InsertAfter("c.bmp", 100);
  ASSERT_EQ(CurrentName(store), "c");

  // b.avi starts at 1, so index 150 is its frame 149. The invariants checked below include that
  // c.bmp, current until now, has given up its pictures.
  const TLead* control = store.Select(150);
  EXPECT_EQ(control, store.CurrentControl());
  EXPECT_EQ(CurrentName(store), "b");
  EXPECT_EQ(store.CurrentIndex(), 150);
  EXPECT_EQ(Shown(), std::make_pair(2, 149));
  ExpectInvariants(store);

  store.Select(0);
  EXPECT_EQ(CurrentName(store), "a");
  EXPECT_EQ(Shown(), std::make_pair(1, 0));
  ExpectInvariants(store);

  // Coming back decodes the window again from the file.
  decoder.decodes.clear();
  store.Select(150);
  ASSERT_EQ(decoder.decodes.size(), 1U);
  // Frame 149 lies in the window that starts at 100, and decode requests count frames from 1,
  // hence 101.
  EXPECT_EQ(decoder.decodes[0].first, 101);
  EXPECT_EQ(Shown(), std::make_pair(2, 149));
}

TEST_F(FrameControlTest, SelectOutsideTheFramesChangesNothing) {
  store.InsertAfter("b.avi", 100);
  store.Select(42);
  decoder.decodes.clear();
  // The 300 frames are numbered 0 to 299, so 300 is the first number past the end. Such an index
  // is ignored, not clamped to the nearest frame: 42 stays selected and nothing is decoded.
  for (const int index : {-1, 300, 1000}) {
    EXPECT_EQ(store.Select(index), store.CurrentControl());
    EXPECT_EQ(store.CurrentIndex(), 42);
    EXPECT_EQ(Shown(), std::make_pair(2, 42));
  }
  EXPECT_TRUE(decoder.decodes.empty());
}

TEST_F(FrameControlTest, WindowsOfAHundredFramesStartAtMultiplesOfAHundred) {
  // The expected decodedFirst is the window base plus one, as requests count from 1: selecting 250
  // opens the window at 200 with a request for 201.
  struct Case {
    const char* file;
    int select;
    int decodedFirst;  // 0: no decode expected
    int windowBase;
    int listCount;
  };
  // One walk through a video, each step after the one before.
  const std::vector<Case> cases = {
      {"b.avi", 250, 201, 200, 100}, {"b.avi", 299, 0, 200, 100},  {"b.avi", 200, 0, 200, 100},
      {"b.avi", 199, 101, 100, 100}, {"b.avi", 0, 1, 0, 100},      {"b.avi", 99, 0, 0, 100},
      {"d.avi", 150, 101, 100, 100}, {"d.avi", 249, 201, 200, 50}, {"d.avi", 200, 0, 200, 50},
  };
  std::string loaded;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.select));
    // The file is added again only when its name changes, so within one video each selection
    // starts from the window the previous one left. Whether a decode is expected depends on that,
    // so the order of the cases matters.
    if (loaded != c.file) {
      store.Clear();
      store.InsertAfter(c.file, 100);
      loaded = c.file;
    }
    decoder.decodes.clear();
    store.Select(c.select);
    if (c.decodedFirst == 0) {
      EXPECT_TRUE(decoder.decodes.empty());
    } else {
      ASSERT_EQ(decoder.decodes.size(), 1U);
      EXPECT_EQ(decoder.decodes[0].first, c.decodedFirst);
      EXPECT_EQ(decoder.decodes[0].count, 100);
    }
    // The request asks for 100 frames even at the end of a file. Of the 250 frames of d.avi, the
    // window at 200 yields only 50. The list index counts from the window's base, so frame 249 is
    // item 49 there.
    EXPECT_EQ(store.Current()->windowBase, c.windowBase);
    EXPECT_EQ(store.CurrentControl()->BitmapListCount(), c.listCount);
    EXPECT_EQ(store.CurrentControl()->BitmapListIndex(), c.select - c.windowBase);
    EXPECT_EQ(FrameOf(store.CurrentControl()->Bitmap()), c.select);
  }
}

TEST_F(FrameControlTest, SeekFrameForceDecodesAgainAndRangeIsChecked) {
  store.InsertAfter("a.jpg", 100);
  store.InsertAfter("b.avi", 100);
  // Current() gives a const source, while SeekFrame changes it. The cast lets the test seek on the
  // source directly, without the store choosing the source first.
  TFrameData& video = const_cast<TFrameData&>(*store.Current());

  decoder.decodes.clear();
  // SeekFrame takes the store's numbering, so 11 is frame 10 of the video, which starts at 1. That
  // frame is already in the first window, so only the forced call decodes.
  EXPECT_TRUE(video.SeekFrame(11, false));
  EXPECT_TRUE(decoder.decodes.empty());
  EXPECT_TRUE(video.SeekFrame(11, true));
  EXPECT_EQ(decoder.decodes.size(), 1U);
  EXPECT_EQ(FrameOf(video.control.Bitmap()), 10);

  // Global index 0 is the picture before the video; 301 lies past its end.
  EXPECT_FALSE(video.SeekFrame(0, true));
  EXPECT_FALSE(video.SeekFrame(301, true));
  EXPECT_EQ(decoder.decodes.size(), 1U);
  EXPECT_EQ(FrameOf(video.control.Bitmap()), 10);
}

TEST_F(FrameControlTest, AWindowThatNoLongerDecodesLeavesTheControlWithoutIt) {
  store.InsertAfter("b.avi", 100);
  // Both ways must fail here. With only the own decoders failing, the engine would still deliver
  // the window.
  decoder.Of("b.avi").decodes = false;
  decoder.Of("b.avi").ffmpegStatus = 5;
  // The position and the window base move to the requested frame although its window gave no
  // pictures. Callers therefore have to ask HoldsFrame or HasBitmap and cannot rely on the index.
  EXPECT_EQ(store.Select(120), store.CurrentControl());
  EXPECT_EQ(store.CurrentIndex(), 120);
  EXPECT_EQ(store.Current()->windowBase, 100);
  EXPECT_EQ(decoder.engineLoads.size(), 1U);
  // The first window's frames are gone: none of them poses as frame 120.
  EXPECT_FALSE(store.CurrentControl()->HasBitmap());
  EXPECT_FALSE(store.Current()->HoldsFrame(120));
}

// A count that promises more frames than the last window decodes: the
// frames past the real end are never the control's current picture.
TEST_F(FrameControlTest, FramesPastWhatTheWindowDecodedAreNotHeld) {
  // The window at 100 decodes only frames 100 to 149, while the count numbers frames up to 154. So
  // 149 is the last one held, and 152 has a number but no picture.
  decoder.Add("short.avi", {.frames = 150, .counted = 155});
  store.InsertAfter("short.avi", 100);
  ASSERT_EQ(store.TotalFrames(), 155);
  store.Select(120);
  EXPECT_TRUE(store.Current()->HoldsFrame(120));
  EXPECT_EQ(Shown().second, 120);
  store.Select(152);
  EXPECT_FALSE(store.Current()->HoldsFrame(152));
  // Going back within the same window must show frame 149 itself, with nothing left over from the
  // failed selection of 152.
  store.Select(149);
  EXPECT_TRUE(store.Current()->HoldsFrame(149));
  EXPECT_EQ(Shown().second, 149);
}

// The frames of the file a control holds decoded, in list order.
std::vector<int> DecodedFrames(const TLead& control) {
  std::vector<int> frames;
  for (int i = 0; i < control.BitmapListCount(); ++i) {
    // In a window decoded frame by frame, the list has an item for each frame, and those not
    // decoded yet are empty. They carry no frame number to read, so they are skipped.
    if (!control.BitmapListItem(i).Empty()) frames.push_back(FrameOf(control.BitmapListItem(i)));
  }
  return frames;
}

TEST_F(FrameControlTest, AFrameByFrameWindowDecodesEachFrameWhenFirstMadeCurrent) {
  decoder.Add("lazy.avi", {.frames = 250, .delay = 40, .frameByFrame = true});
  store.InsertAfter("a.jpg", 100);
  store.InsertAfter("lazy.avi", 100);
  // The add shows the first frame and decodes only that one.
  EXPECT_EQ(decoder.frameDecodes, std::vector<int>{0});
  EXPECT_EQ(store.CurrentControl()->BitmapListCount(), 100);
  EXPECT_EQ(store.CurrentControl()->BitmapDelay, 40);

  // The decodes and windows are running totals since the file was added, which is why each list
  // starts with the 0 from the add. The held frames are those in the control after this step
  // alone.
  struct Step {
    int select;  // global: frame k of the video is k + 1
    std::vector<int> decodes;
    std::vector<int> held;
    int windows;
  };
  // Index 200 is frame 199, the last of the window at 100, so it joins the frames held there.
  // Index 201 is frame 200 and opens a new window, which drops them. After the visit to a.jpg,
  // frame 160 has to be decoded a second time.
  const std::vector<Step> steps = {
      {151, {0, 150}, {150}, 2},
      {161, {0, 150, 160}, {150, 160}, 2},
      {151, {0, 150, 160}, {150, 160}, 2},  // kept, not decoded again
      {200, {0, 150, 160, 199}, {150, 160, 199}, 2},
      {201, {0, 150, 160, 199, 200}, {200}, 3},  // the next window starts afresh
      {0, {0, 150, 160, 199, 200}, {}, 3},       // another source releases it
      {161, {0, 150, 160, 199, 200, 160}, {160}, 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.select);
    store.Select(step.select);
    EXPECT_EQ(decoder.frameDecodes, step.decodes);
    EXPECT_EQ(decoder.windows.size(), static_cast<std::size_t>(step.windows));
    // Reads the video through its place at the end of the store, since at the step to index 0 the
    // current source is a.jpg.
    EXPECT_EQ(DecodedFrames(store.Sources().back().control), step.held);
    if (step.select > 0) {
      EXPECT_TRUE(store.Current()->HoldsFrame(step.select));
      EXPECT_EQ(Shown(), std::make_pair(6, step.select - 1));
    }
    ExpectInvariants(store);
  }
  // The picture a.jpg is decoded the ordinary way and appears in this log, so only calls for the
  // video count against it.
  for (const FakeFrameSource::Call& call : decoder.decodes) {
    EXPECT_NE(call.file, "lazy.avi") << "a window of the video was decoded whole";
  }
}

TEST_F(FrameControlTest, AWindowWhoseFramesStopDecodingIsDecodedWhole) {
  decoder.Add("lazy.avi", {.frames = 250, .frameByFrame = true});
  store.InsertAfter("lazy.avi", 100);
  store.Select(120);
  // Set while the window at 100 is open and holds frame 120, so the next frame asked of that
  // window fails. The store then falls back to decoding the whole window, from frame 101 counted
  // from 1.
  decoder.Of("lazy.avi").frameByFrame = false;
  decoder.decodes.clear();
  store.Select(130);
  ASSERT_EQ(decoder.decodes.size(), 1U);
  EXPECT_EQ(decoder.decodes[0].first, 101);
  EXPECT_EQ(Shown(), std::make_pair(6, 130));
  EXPECT_EQ(DecodedFrames(*store.CurrentControl()).size(), 100U);
  // The window stays as decoded.
  store.Select(140);
  EXPECT_EQ(decoder.decodes.size(), 1U);
  EXPECT_EQ(Shown(), std::make_pair(6, 140));
}

// SourceOf counts from 1, unlike Select. With 1 + 300 + 1 frames, number 2 is the first frame of
// b.avi, 301 its last and 302 is c.bmp. Numbers outside 1 to 302 give the first or last source,
// where Select would ignore them.
TEST_F(FrameControlTest, SourceOfMapsOneBasedNumbersAndClampsToTheEnds) {
  store.InsertAfter("a.jpg", 100);
  store.InsertAfter("b.avi", 100);
  store.InsertAfter("c.bmp", 100);
  const std::vector<std::pair<int, std::string>> cases = {
      {-5, "a.jpg"},  {0, "a.jpg"},   {1, "a.jpg"},   {2, "b.avi"},
      {301, "b.avi"}, {302, "c.bmp"}, {303, "c.bmp"}, {100000, "c.bmp"},
  };
  for (const auto& [number, file] : cases) {
    ASSERT_NE(store.SourceOf(number), nullptr);
    EXPECT_EQ(TFrameControl::FileName(*store.SourceOf(number)), file) << number;
  }
}

TEST_F(FrameControlTest, RemoveCurrentPicksTheNextSourceElseThePreviousOne) {
  struct Case {
    int select;
    std::vector<std::string> layout;
    std::string current;
    int shownFile;
  };
  // Sources a(1) b(300) c(1) in that order.
  const std::vector<Case> cases = {
      {0, {"b@0", "c@300"}, "b", 2},
      {150, {"a@0", "c@1"}, "c", 3},
      {301, {"a@0", "b@1"}, "b", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    store.Clear();
    store.InsertAfter("a.jpg", 100);
    store.InsertAfter("b.avi", 100);
    store.InsertAfter("c.bmp", 100);
    store.Select(c.select);
    store.RemoveCurrent();
    EXPECT_EQ(Layout(store), c.layout);
    EXPECT_EQ(CurrentName(store), c.current);
    // The new current source shows its first frame, decoded afresh.
    EXPECT_EQ(Shown(), std::make_pair(c.shownFile, 0));
    // CurrentIndex keeps the number selected before the removal: in the second case it is 150 with
    // two frames left, while the control shows frame 0 of c.bmp.
    EXPECT_EQ(store.CurrentIndex(), c.select);
    ExpectInvariants(store);
  }
}

TEST_F(FrameControlTest, RemovingTheOnlySourceEmptiesTheStore) {
  store.InsertAfter("b.avi", 100);
  store.RemoveCurrent();
  EXPECT_TRUE(store.Sources().empty());
  EXPECT_EQ(store.CurrentControl(), nullptr);
  EXPECT_EQ(store.TotalFrames(), 0);
  // A later add starts a fresh run.
  ASSERT_EQ(store.InsertBefore("a.jpg", 100), 0);
  EXPECT_EQ(Layout(store), std::vector<std::string>{"a@0"});
}

TEST_F(FrameControlTest, ClearEmptiesEverything) {
  store.InsertAfter("a.jpg", 100);
  store.InsertAfter("b.avi", 100);
  // Moves into the second window of b.avi, so Clear has a position and decoded pictures to drop.
  // The invariants then require index 0 and no current source.
  store.Select(200);
  store.Clear();
  EXPECT_TRUE(store.Sources().empty());
  EXPECT_EQ(store.TotalFrames(), 0);
  ExpectInvariants(store);
}

TEST_F(FrameControlTest, AFileWithoutFramesIsRefusedAndTheStoreKept) {
  decoder.Add("empty.avi", {.frames = 0});
  store.InsertAfter("a.jpg", 100);
  store.InsertAfter("b.avi", 100);
  // A refusal has to come before anything is given up: b.avi stays current and keeps its 100
  // decoded pictures, whichever side the new file was meant for.
  EXPECT_EQ(store.InsertAfter("empty.avi", 100), kInputNoPicture);
  EXPECT_EQ(store.InsertBefore("empty.avi", 100), kInputNoPicture);
  EXPECT_EQ(CurrentName(store), "b");
  EXPECT_EQ(store.CurrentControl()->BitmapListCount(), 100);
  // The next add still finds the sources held.
  ASSERT_EQ(store.InsertAfter("c.bmp", 100), 0);
  EXPECT_EQ(Layout(store), (std::vector<std::string>{"a@0", "b@1", "c@301"}));
  ExpectInvariants(store);
}

TEST_F(FrameControlTest, FrameCountAndPngFlagComeFromTheExtension) {
  // The count of 0 differs from the single frame expected below, so that 1 cannot have been taken
  // from the source. For .jpg, .jpeg and .bmp, in any mix of case, the source is not asked for a
  // count at all.
  decoder.Add("x.JPG", {.counted = 0});
  decoder.Add("y.Bmp", {.counted = 0});
  decoder.Add("z.PNG", {.counted = 1});
  decoder.Add("w.jpeg", {.counted = 0});
  decoder.Add("v.gif", {.counted = 1});
  struct Case {
    const char* file;
    bool counted;
    bool isPng;
  };
  for (const Case& c :
       {Case{"x.JPG", false, false}, Case{"y.Bmp", false, false}, Case{"z.PNG", true, true},
        Case{"w.jpeg", false, false}, Case{"v.gif", true, false}}) {
    SCOPED_TRACE(c.file);
    decoder.counts.clear();
    // Built without a store, a source reads its extension and count but decodes nothing, so its
    // list stays empty.
    const TFrameData source(decoder, c.file);
    EXPECT_EQ(source.frameCount, 1);
    EXPECT_EQ(decoder.counts.size(), c.counted ? 1U : 0U);
    EXPECT_EQ(source.isPng, c.isPng);
    EXPECT_EQ(source.control.BitmapListCount(), 0);
  }
}

TEST_F(FrameControlTest, UndecodedWindowsComeFromTheEngine) {
  decoder.Add("clip.mp4", {.frames = 180, .decodes = false});
  store.InsertAfter("clip.mp4", 100);
  // The first frame comes alone, which tells how large the pictures are,
  // then its window whole.
  ASSERT_EQ(decoder.engineLoads.size(), 2U);
  EXPECT_EQ(decoder.engineLoads[0].first, 1);
  EXPECT_EQ(decoder.engineLoads[0].count, 1);
  EXPECT_EQ(decoder.engineLoads[1].first, 1);
  EXPECT_EQ(decoder.engineLoads[1].count, 100);
  EXPECT_EQ(store.CurrentControl()->BitmapListCount(), 100);

  // The size of the pictures is known by now, so this window takes one load and no single frame
  // first. It holds 80 pictures, as the file ends at 180.
  store.Select(130);
  ASSERT_EQ(decoder.engineLoads.size(), 3U);
  EXPECT_EQ(decoder.engineLoads[2].first, 101);
  EXPECT_EQ(decoder.engineLoads[2].count, 100);
  EXPECT_EQ(store.CurrentControl()->BitmapListCount(), 80);
  EXPECT_EQ(FrameOf(store.CurrentControl()->Bitmap()), 130);
}

TEST_F(FrameControlTest, PngPagesFromTheEngineBecomePlain24BitPictures) {
  // Both files deliver the same indexed pages and differ only in extension, so the different depth
  // below comes from the PNG handling. The frame number must survive the conversion to 24 bits.
  decoder.Add("anim.png", {.frames = 3, .decodes = false, .enginePagesIndexed = true});
  decoder.Add("anim.gif", {.frames = 3, .decodes = false, .enginePagesIndexed = true});
  store.InsertAfter("anim.png", 100);
  const TLead& png = *store.CurrentControl();
  ASSERT_EQ(png.BitmapListCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(png.BitmapListItem(i).Bits(), 24);
    EXPECT_EQ(FrameOf(png.BitmapListItem(i)), i);
  }
  // Other files keep the pages as FFmpeg's loader gave them.
  store.InsertAfter("anim.gif", 100);
  EXPECT_EQ(store.CurrentControl()->Bitmap().Bits(), 8);
}

// What the store shows for a frame: which frame of which file, and whether
// the window holds it.
struct Shown {
  int file = -1;
  int frame = -1;
  bool held = false;

  friend bool operator==(const Shown&, const Shown&) = default;
};

Shown SelectFrame(TFrameControl& store, int index) {
  // Selecting comes first because it decides which source Current() gives. The store must not be
  // empty, as the result of Select is used directly.
  const Raster& picture = store.Select(index)->Bitmap();
  return {FileOf(picture), FrameOf(picture), store.Current()->HoldsFrame(index)};
}

// The fake's pictures take 6 bytes: a budget of 7 of them makes windows of 7
// frames, one below a picture windows of one, and the frames keep their
// numbers and pictures whichever way they decode.
TEST(FrameControlBudgetTest, LargePicturesMakeWindowsOfFewerFramesWithTheSameFrames) {
  struct Case {
    const char* name;
    FakeFrameSource::File clip;
    std::int64_t budget;
    int windowFrames;
  };
  // The window is the budget divided by the 6 bytes of a picture, kept between 1 and 100: 42 bytes
  // give 7 frames, 5 bytes still give 1, and 6000 bytes would hold 1000 but stay at 100.
  const Case cases[] = {
      {"Whole", {.frames = 250}, 7 * 6, 7},
      {"FromTheEngine", {.frames = 250, .decodes = false}, 7 * 6, 7},
      {"FrameByFrame", {.frames = 250, .frameByFrame = true}, 7 * 6, 7},
      {"BelowOnePicture", {.frames = 250}, 5, 1},
      {"FrameByFrameBelowOnePicture", {.frames = 250, .frameByFrame = true}, 5, 1},
      {"RoomForAll", {.frames = 250}, 1000 * 6, 100},
  };
  // Covers the 252 indexes forwards by 3, backwards by 5 and then in jumps. The jumps touch window
  // ends, such as 7 and 14, which are frames 6 and 13 of the clip, and the single pictures at 0
  // and 251.
  std::vector<int> order;
  for (int i = 0; i < 252; i += 3) order.push_back(i);
  for (int i = 251; i >= 0; i -= 5) order.push_back(i);
  for (const int i : {120, 7, 6, 13, 14, 0, 251, 1, 99, 100, 250}) order.push_back(i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFrameSource decoder;
    decoder.Add("a.jpg", {});
    decoder.Add("clip.avi", c.clip);
    decoder.Add("b.bmp", {});
    TFrameControl budgeted(decoder, c.budget);
    // The shift is done in 64 bits because 40 exceeds the width of an int. This store keeps
    // windows of 100 and serves as the reference; it shares the decoder, so file numbers agree.
    TFrameControl unbounded(decoder, std::int64_t{1} << 40);
    for (TFrameControl* store : {&budgeted, &unbounded}) {
      for (const char* file : {"a.jpg", "clip.avi", "b.bmp"}) {
        ASSERT_EQ(store->InsertAfter(file, 100), kInputOk);
      }
    }
    ASSERT_EQ(budgeted.TotalFrames(), 252);
    for (const int index : order) {
      SCOPED_TRACE(index);
      const Shown shown = SelectFrame(budgeted, index);
      EXPECT_EQ(shown, SelectFrame(unbounded, index));
      EXPECT_TRUE(shown.held);
      const TFrameData& source = *budgeted.Current();
      // The pictures on either side have one frame each, so the window sizes expected of the clip
      // do not apply to them.
      if (source.frameCount == 1) continue;
      EXPECT_EQ(source.DecodedWindowFrames(), c.windowFrames);
      EXPECT_EQ(source.windowBase % c.windowFrames, 0);
      // The last window may be shorter: 250 frames in windows of 7 leave 5 for the one at 245.
      EXPECT_LE(source.control.BitmapListCount(), c.windowFrames);
    }
  }
}

TEST(FrameControlBudgetTest, AWindowOutOfMemoryIsRefusedOrLeftEmpty) {
  FakeFrameSource decoder;
  decoder.Add("a.avi", {.frames = 150});
  decoder.Add("huge.avi", {.frames = 30, .outOfMemory = true});
  TFrameControl store(decoder);
  ASSERT_EQ(store.InsertAfter("a.avi", 100), kInputOk);
  // Moves off the first window and the first frame, so a refused add that reset either would show
  // in the checks below.
  store.Select(120);
  // Adding a file whose first window does not fit leaves the store as it was.
  for (const bool after : {true, false}) {
    EXPECT_EQ(after ? store.InsertAfter("huge.avi", 100) : store.InsertBefore("huge.avi", 100),
              kInputOutOfMemory);
    EXPECT_EQ(Layout(store), std::vector<std::string>{"a@0"});
    EXPECT_EQ(store.TotalFrames(), 150);
    EXPECT_EQ(store.CurrentIndex(), 120);
    EXPECT_EQ(SelectFrame(store, 120), (Shown{1, 120, true}));
    ExpectInvariants(store);
  }

  // A window that stops fitting later is left without pictures.
  decoder.Of("a.avi").outOfMemory = true;
  // Frame 10 lies outside the window at 100, so this selection has to decode and meets the lack of
  // memory. The control is still returned, only without pictures, and OutOfMemory() tells the
  // reason.
  const TLead* control = store.Select(10);
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(control->HasBitmap());
  EXPECT_TRUE(store.Current()->OutOfMemory());
  EXPECT_FALSE(store.Current()->HoldsFrame(10));
  decoder.Of("a.avi").outOfMemory = false;
  // The failure does not stick: the next window that decodes shows its frame and clears the flag.
  EXPECT_EQ(SelectFrame(store, 110), (Shown{1, 110, true}));
  EXPECT_FALSE(store.Current()->OutOfMemory());
}

// Counts a header claims are summed in 64 bits: a file that would take the
// frames past what an int numbers is refused and the store kept.
TEST(FrameControlBudgetTest, FramesPastWhatAnIntNumbersAreRefused) {
  constexpr int kMost = std::numeric_limits<int>::max();
  FakeFrameSource decoder;
  // Only the claimed counts are huge. The file has 3 frames to decode, so the test needs little
  // memory.
  decoder.Add("a.mp4", {.frames = 3, .counted = kMost - 1});
  decoder.Add("b.mp4", {.frames = 3, .counted = kMost});
  decoder.Add("c.jpg", {});
  decoder.Add("d.mp4", {.frames = 3, .counted = 2});
  TFrameControl store(decoder);
  ASSERT_EQ(store.InsertAfter("a.mp4", 100), kInputOk);
  EXPECT_EQ(store.InsertAfter("b.mp4", 100), kInputTooManyFrames);
  EXPECT_EQ(store.InsertBefore("b.mp4", 100), kInputTooManyFrames);
  // Two more frames would make kMost + 1, one too many. The single frame of c.jpg brings the total
  // to exactly kMost and is accepted, after which not even one more fits.
  EXPECT_EQ(store.InsertAfter("d.mp4", 100), kInputTooManyFrames);
  ASSERT_EQ(store.InsertBefore("c.jpg", 100), kInputOk);
  EXPECT_EQ(Layout(store), (std::vector<std::string>{"c@0", "a@1"}));
  EXPECT_EQ(store.TotalFrames(), kMost);
  EXPECT_EQ(store.InsertAfter("c.jpg", 100), kInputTooManyFrames);
  ExpectInvariants(store);
}

}  // namespace
}  // namespace dw
