/*
 * Drives the commands that order, add, count and delete inputs, against a fake decoder whose
 * files, frame counts and failures each test sets up. Chosen paths are sorted, then go into the
 * store one at a time, and each yields a step with its status, the frame to show and the total so
 * far. Deletions are checked together with the start and end crop areas, whose frame numbers must
 * stay on the same pictures as the store shrinks. Files are registered with the decoder before
 * they are inserted, and frame numbers in steps and areas count from 1 while Select takes them
 * from 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "input/InputCommands.h"
#include "tests/input/FakeFrameSource.h"
#include "tests/support/Collation.h"

namespace dw {
namespace {

using Paths = std::vector<std::filesystem::path>;
using test::FakeFrameSource;
using test::FileOf;
using test::FrameOf;

std::vector<std::string> Names(const TFrameControl& store) {
  std::vector<std::string> names;
  for (const TFrameData& s : store.Sources()) names.push_back(s.fileName.string());
  return names;
}

class InputCommandsTest : public ::testing::Test {
 protected:
  InputCommandsTest() {
    // The capital B matters: a bytewise sort would put B.jpg ahead of a.jpg, so the expected
    // orders below also prove that case is ignored.
    for (const char* file : {"/in/a.jpg", "/in/B.jpg", "/in/c.jpg", "/in/x.bmp"}) {
      decoder.Add(file, {});
    }
    decoder.Add("/in/clip.avi", {.frames = 120, .delay = 40});
  }

  // Declared before the store, which is constructed with it; members are built in this order and
  // destroyed in reverse.
  FakeFrameSource decoder;
  TFrameControl store{decoder};
  TLead work;
};

TEST(AddOrderTest, SortsWithoutRegardToCaseAndTakesTheNearEndFirst) {
  // Names are trimmed as they are taken, after the sort.
  const Paths chosen = {"/p/c.jpg", "/p/b.jpg ", "/p/B.jpg", " /p/a.jpg"};
  EXPECT_EQ(AddOrder(chosen, InsertPosition::kAfter),
            (Paths{"/p/a.jpg", "/p/B.jpg", "/p/b.jpg", "/p/c.jpg"}));
  EXPECT_EQ(AddOrder({"/p/c.jpg", "/p/a.jpg", "/p/B.jpg"}, InsertPosition::kAfter),
            (Paths{"/p/a.jpg", "/p/B.jpg", "/p/c.jpg"}));
  // For kBefore the order is reversed, because each file goes in front of the one added just
  // before it: adding c, B, a this way leaves a, B, c in the store.
  EXPECT_EQ(AddOrder({"/p/c.jpg", "/p/a.jpg", "/p/B.jpg"}, InsertPosition::kBefore),
            (Paths{"/p/c.jpg", "/p/B.jpg", "/p/a.jpg"}));
}

TEST(AddOrderTest, SortsAsTheUsersLocaleCollates) {
  const test::Collation collation("en_US");
  // The expected orders hold under this locale's rules, so the test stops here if it could not be
  // put in effect.
  ASSERT_TRUE(collation.Active());
  // é and É in UTF-8: in bytes they come after every ASCII letter.
  const std::string e = "\xc3\xa9";
  const std::string E = "\xc3\x89";
  // Bytewise this would come out as Z, a, e, f and the accented name last; collation puts the
  // accented name between e and f, and Z at the end.
  EXPECT_EQ(AddOrder({"/p/f.jpg", "/p/" + e + "t" + e + ".jpg", "/p/e.jpg", "/p/Z.jpg", "/p/a.jpg"},
                     InsertPosition::kAfter),
            (Paths{"/p/a.jpg", "/p/e.jpg", "/p/" + e + "t" + e + ".jpg", "/p/f.jpg", "/p/Z.jpg"}));
  // Accents, then case, tell names apart that are otherwise alike.
  EXPECT_EQ(AddOrder({"/p/" + E + "cole.jpg", "/p/" + e + "cole.jpg", "/p/ecole.jpg"},
                     InsertPosition::kBefore),
            (Paths{"/p/" + E + "cole.jpg", "/p/" + e + "cole.jpg", "/p/ecole.jpg"}));
}

TEST_F(InputCommandsTest, AddedFilesLandSortedOnEitherSideOfTheCurrentSource) {
  struct Case {
    InsertPosition position;
    std::vector<std::string> names;
    std::vector<int> shown;  // frame to show after each file
  };
  // With kBefore each new file takes frame 1 and pushes the rest back, hence 1, 1, 1. With kAfter
  // each follows the one just added, behind x.bmp on frame 1, hence 2, 3, 4.
  const std::vector<Case> cases = {
      {InsertPosition::kBefore, {"/in/a.jpg", "/in/B.jpg", "/in/c.jpg", "/in/x.bmp"}, {1, 1, 1}},
      {InsertPosition::kAfter, {"/in/x.bmp", "/in/a.jpg", "/in/B.jpg", "/in/c.jpg"}, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    store.Clear();
    ASSERT_EQ(store.InsertAfter("/in/x.bmp", 100), 0);
    const auto steps = AddInputFiles(store, decoder, work, {"/in/c.jpg", "/in/a.jpg", "/in/B.jpg"},
                                     c.position, AddedZoom{150});
    EXPECT_EQ(Names(store), c.names);
    ASSERT_EQ(steps.size(), 3U);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].status, 0);
      EXPECT_EQ(steps[i].frameToShow, c.shown[i]);
      // x.bmp counts one frame and each still adds one, so step 0 reports 2 and step 2 reports 4.
      EXPECT_EQ(steps[i].totalFrames, static_cast<int>(i) + 2);
      EXPECT_EQ(steps[i].inputFolder, "/in");
      EXPECT_FALSE(steps[i].timerInterval.has_value());
    }
    // The file added last is left as the current source, with the zoom passed in rather than the
    // 100 that x.bmp was inserted with.
    EXPECT_EQ(store.Current()->zoom, 150);
  }
}

TEST_F(InputCommandsTest, AnEmptyStoreTakesTheFilesInOrderWhateverSideWasAsked) {
  const auto steps = AddInputFiles(store, decoder, work, {"/in/c.jpg", "/in/a.jpg"},
                                   InsertPosition::kBefore, AddedZoom{});
  EXPECT_EQ(Names(store), (std::vector<std::string>{"/in/a.jpg", "/in/c.jpg"}));
  ASSERT_EQ(steps.size(), 2U);
  // The store's final order alone would not tell: adding c, then a in front of it, also ends as a,
  // c. The first step's file and the last frame shown prove that the files went in forwards.
  EXPECT_EQ(steps[0].file, "/in/a.jpg");
  EXPECT_EQ(steps[1].frameToShow, 2);
}

TEST_F(InputCommandsTest, AVideoSetsThePlaybackIntervalAndShowsItsFirstFrame) {
  store.InsertAfter("/in/x.bmp", 100);
  // Drops any reads made for x.bmp, so that front() below is the first read made for the clip.
  decoder.decodes.clear();
  const auto steps =
      AddInputFiles(store, decoder, work, {"/in/clip.avi"}, InsertPosition::kAfter, AddedZoom{});
  ASSERT_EQ(steps.size(), 1U);
  EXPECT_EQ(steps[0].timerInterval, 40);
  // One frame of x.bmp and 120 of the clip make 121, and the clip's first frame is number 2; the
  // step's own frames field counts the clip alone.
  EXPECT_EQ(steps[0].totalFrames, 121);
  EXPECT_EQ(steps[0].frameToShow, 2);
  EXPECT_EQ(steps[0].frames, 120);
  // The decode test read one frame from the start into the work control.
  EXPECT_EQ(decoder.decodes.front().first, 0);
  EXPECT_EQ(decoder.decodes.front().count, 1);
  EXPECT_EQ(FrameOf(work.Bitmap()), 0);
}

TEST_F(InputCommandsTest, EachStepIsSeenWhileItsSourceIsCurrent) {
  store.InsertAfter("/in/x.bmp", 100);
  decoder.Add("/in/bad.gif", {.decodes = false, .ffmpegStatus = 4});
  for (const InsertPosition position : {InsertPosition::kBefore, InsertPosition::kAfter}) {
    std::vector<std::string> seen;
    // The store is not cleared between the two passes, so the callback compares each step with the
    // store's live state instead of fixed numbers. The check has to run inside the callback, since
    // the next file added becomes current in its turn.
    AddInputFiles(store, decoder, work, {"/in/c.jpg", "/in/bad.gif", "/in/a.jpg"}, position,
                  AddedZoom{}, [&](const AddStep& step) {
                    seen.push_back(step.file.string());
                    // A file that failed is reported but not in the store, so the current source
                    // is a different one and there is nothing to compare.
                    if (step.status != 0) return;
                    EXPECT_EQ(TFrameControl::FileName(*store.Current()), step.file);
                    EXPECT_EQ(store.CurrentIndex() + 1, step.frameToShow);
                    EXPECT_EQ(store.TotalFrames(), step.totalFrames);
                  });
    const std::vector<std::string> sorted = {"/in/a.jpg", "/in/bad.gif", "/in/c.jpg"};
    EXPECT_EQ(seen, position == InsertPosition::kAfter
                        ? sorted
                        : std::vector<std::string>(sorted.rbegin(), sorted.rend()));
  }
}

TEST_F(InputCommandsTest, AVideoOfUnknownRateKeepsThePlaybackInterval) {
  decoder.Add("/in/norate.avi", {.frames = 3, .delay = 0});
  const auto steps =
      AddInputFiles(store, decoder, work, {"/in/norate.avi"}, InsertPosition::kAfter, AddedZoom{});
  ASSERT_EQ(steps.size(), 1U);
  EXPECT_EQ(steps[0].status, 0);
  EXPECT_EQ(steps[0].totalFrames, 3);
  // A delay of 0 leaves the interval unset instead of passing on a timer of zero.
  EXPECT_FALSE(steps[0].timerInterval.has_value());
}

TEST_F(InputCommandsTest, FilesThatFailAreReportedAndTheRestStillAdded) {
  decoder.Add("/in/bad1.gif", {.decodes = false, .ffmpegStatus = 4});
  decoder.Add("/in/bad2.gif", {.decodes = false, .ffmpegThrows = true});
  decoder.Add("/in/bad3.gif", {.frames = 0, .decodes = false});
  decoder.Add("/in/bad4.avi", {.frames = 5, .counted = 0});
  // Turning decodes off fails just the first decoder; FFmpeg's loader still delivers these 3
  // frames, so the file is added.
  decoder.Add("/in/good.gif", {.frames = 3, .decodes = false});
  store.InsertAfter("/in/x.bmp", 100);

  const auto steps = AddInputFiles(
      store, decoder, work,
      {"/in/bad1.gif", "/in/bad2.gif", "/in/bad3.gif", "/in/bad4.avi", "/in/good.gif"},
      InsertPosition::kAfter, AddedZoom{});
  ASSERT_EQ(steps.size(), 5U);
  const std::vector<std::pair<std::string, int>> expected = {
      {"/in/bad1.gif", 4},  // FFmpeg's loader's own status
      {"/in/bad2.gif", 1},  // FFmpeg's loader threw
      {"/in/bad3.gif", 7},  // no picture came out
      {"/in/bad4.avi", 7},  // decoded, but no frames to count
      {"/in/good.gif", 0},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(steps[i].file, expected[i].first);
    EXPECT_EQ(steps[i].status, expected[i].second) << steps[i].file;
  }
  // The failed step reports a total of 0 even though x.bmp is in the store.
  EXPECT_EQ(steps[3].totalFrames, 0);
  EXPECT_EQ(Names(store), (std::vector<std::string>{"/in/x.bmp", "/in/good.gif"}));
  EXPECT_EQ(steps[4].totalFrames, 4);
}

TEST_F(InputCommandsTest, SumInputFramesAddsEveryChosenFile) {
  // 1 for the still plus 120 for the clip; the file unknown to the decoder adds nothing and does
  // not spoil the sum.
  EXPECT_EQ(SumInputFrames(decoder, {"/in/a.jpg", "/in/clip.avi", "/in/missing.avi"}), 121);
}

// Sources x.bmp (frame 1), clip.avi (2..121), a.jpg (122); the areas follow
// their pictures, and an area whose picture goes is cleared.
TEST_F(InputCommandsTest, DeletingTheCurrentSourceTakesTheAreasWithTheirPictures) {
  struct Case {
    int select;  // 0-based frame of the source deleted
    int start;
    int end;
    int range;
    int expectedStart;  // 0: cleared
    int expectedEnd;
  };
  // Deleting the video takes out 120 frames, so an end area on 122 moves to 2 and 2 frames remain.
  // Deleting x.bmp takes out one, so 3 and 110 become 2 and 109 of 121. Areas ahead of the deleted
  // source keep their numbers, as 121 does when a.jpg goes.
  const std::vector<Case> cases = {
      {1, 1, 122, 2, 1, 2},      // the video: the end area's picture moves back
      {1, 5, 121, 2, 0, 0},      // both areas lay on the video
      {0, 3, 110, 121, 2, 109},  // the still before both areas
      {0, 1, 122, 121, 0, 121}, {121, 121, 122, 121, 121, 0},
  };
  for (const Case& c : cases) {
    store.Clear();
    store.InsertAfter("/in/x.bmp", 100);
    store.InsertAfter("/in/clip.avi", 100);
    store.InsertAfter("/in/a.jpg", 100);
    store.Select(c.select);
    WindowAreas areas = StartAreas(PanelProfile());
    // Starts both areas as placed, with a picture size, so that clearing shows as a change in the
    // flag and the width.
    areas.firstPlacementPending = {false, false};
    for (CropArea* area : {&areas.start, &areas.end}) {
      area->pictureWidth = 640;
      area->pictureHeight = 480;
    }
    areas.start.frameNumber = c.start;
    areas.end.frameNumber = c.end;
    EXPECT_EQ(DeleteCurrentSource(store, areas), c.range) << c.select;
    const auto expectArea = [&](const CropArea& area, int expected, bool pending) {
      // A cleared area goes back to frame 1, which is also a valid place for one that was kept, as
      // in the first case. The pending flag and the zeroed width tell the two apart.
      EXPECT_EQ(area.frameNumber, expected == 0 ? 1 : expected) << c.select << " " << c.start;
      EXPECT_EQ(pending, expected == 0) << c.select << " " << c.start;
      EXPECT_EQ(area.pictureWidth, expected == 0 ? 0 : 640) << c.select << " " << c.start;
    };
    expectArea(areas.start, c.expectedStart, areas.firstPlacementPending[0]);
    expectArea(areas.end, c.expectedEnd, areas.firstPlacementPending[1]);
  }
}

TEST_F(InputCommandsTest, DeletingTheLastSourceOrAllClearsBothAreas) {
  WindowAreas areas = StartAreas(PanelProfile());
  store.InsertAfter("/in/clip.avi", 100);
  areas.start.frameNumber = 50;
  areas.end.frameNumber = 90;
  areas.firstPlacementPending = {false, false};
  EXPECT_EQ(DeleteCurrentSource(store, areas), 1);
  EXPECT_EQ(areas.start.frameNumber, 1);
  EXPECT_EQ(areas.end.frameNumber, 1);
  EXPECT_EQ(areas.firstPlacementPending, (std::array<bool, 2>{true, true}));
  // Deleting from an empty store is allowed; the range returned stays at 1 rather than dropping to
  // 0.
  EXPECT_EQ(DeleteCurrentSource(store, areas), 1);

  store.InsertAfter("/in/clip.avi", 100);
  store.InsertAfter("/in/a.jpg", 100);
  areas.start.frameNumber = 121;
  // The deletions above set both flags, so they are reset to let DeleteAllSources prove that it
  // sets them itself.
  areas.firstPlacementPending = {false, false};
  DeleteAllSources(store, areas);
  EXPECT_TRUE(store.Sources().empty());
  EXPECT_EQ(areas.start.frameNumber, 1);
  EXPECT_EQ(areas.firstPlacementPending, (std::array<bool, 2>{true, true}));
}

}  // namespace
}  // namespace dw
