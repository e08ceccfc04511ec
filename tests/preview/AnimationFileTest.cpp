/*
 * Writes small GIF and APNG files into temporary folders and reads back the status, the bytes and
 * the folder listing. Two tests cover what happens to the target and its neighbours on refused and
 * on successful writes. The last sends an APNG through FFmpeg and compares the decoded frames
 * pixel for pixel with those handed in.
 */
#include <gtest/gtest.h>

#include "core/engine/ColorRes.h"
#include "preview/AnimationFile.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

TEST(AnimationFile, ATargetIsReplacedOnlyByAWholeFile) {
  test::TempDir dir;
  const std::filesystem::path gif = dir / "a.gif";
  const std::filesystem::path apng = dir / "a.apng";
  test::WriteText(gif, "old");
  test::WriteText(apng, "old");
  // No frames at all and frames of unequal size (4 x 4, then 5 x 4) give the same status, and both
  // must be refused before the old target is touched.
  const std::vector<Raster> none;
  const std::vector<Raster> unequal{Raster(4, 4, 24), Raster(5, 4, 24)};
  HeldFrames noFrames(none);
  HeldFrames unequalFrames(unequal);
  EXPECT_EQ(WriteGif(gif, noFrames, 10), kAnimationFileNoFrames);
  EXPECT_EQ(WriteApng(apng, unequalFrames, 10), kAnimationFileNoFrames);
  EXPECT_EQ(test::ReadText(gif), "old");
  EXPECT_EQ(test::ReadText(apng), "old");

  const std::vector<Raster> frames{test::BusyPicture(16, 8, 0, 255, 1),
                                   test::BusyPicture(16, 8, 0, 255, 2)};
  // The same held frames go through several writes, so a writer must be able to read them from the
  // first again.
  HeldFrames held(frames);
  EXPECT_EQ(WriteGif(gif, held, 10), kAnimationFileOk);
  EXPECT_EQ(WriteApng(apng, held, 10), kAnimationFileOk);
  EXPECT_EQ(test::ReadText(gif).substr(0, 6), "GIF89a");
  // The PNG signature starts with the byte 0x89, so its letters are compared from offset 1.
  EXPECT_EQ(test::ReadText(apng).substr(1, 3), "PNG");
  // Nothing is left beside them.
  EXPECT_EQ(test::FilesIn(dir.Path()), (std::set<std::string>{"a.gif", "a.apng"}));

  // The folder "none" does not exist, and the writer reports this instead of creating it.
  EXPECT_EQ(WriteGif(dir / "none" / "b.gif", held, 10), kAnimationFileCannotWrite);
}

// Whatever lies beside the target or behind a link at it is someone's file.
TEST(AnimationFile, FilesBesideTheTargetOrBehindALinkAtItAreLeftAlone) {
  test::TempDir dir;
  const std::vector<Raster> frames{test::BusyPicture(16, 8, 0, 255, 1),
                                   test::BusyPicture(16, 8, 0, 255, 2)};
  // A writer that used the target's name plus ".part" for its unfinished output would overwrite
  // these.
  test::WriteText(dir / "a.gif.part", "mine");
  test::WriteText(dir / "a.apng.part", "mine");
  test::WriteText(dir / "other.txt", "mine");
  std::filesystem::create_symlink(dir / "other.txt", dir / "b.gif");
  std::filesystem::create_symlink(dir / "other.txt", dir / "b.apng");
  HeldFrames held(frames);
  EXPECT_EQ(WriteGif(dir / "a.gif", held, 10), kAnimationFileOk);
  EXPECT_EQ(WriteApng(dir / "a.apng", held, 10), kAnimationFileOk);
  EXPECT_EQ(WriteGif(dir / "b.gif", held, 10), kAnimationFileOk);
  EXPECT_EQ(WriteApng(dir / "b.apng", held, 10), kAnimationFileOk);
  for (const char* name : {"a.gif.part", "a.apng.part", "other.txt"}) {
    EXPECT_EQ(test::ReadText(dir / name), "mine") << name;
  }
  // The link itself gives way to a regular file; writing through it would have changed other.txt.
  for (const char* name : {"b.gif", "b.apng"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(dir / name)) << name;
    EXPECT_NE(test::ReadText(dir / name), "mine") << name;
  }
  EXPECT_EQ(test::FilesIn(dir.Path()),
            (std::set<std::string>{"a.gif", "a.apng", "a.gif.part", "a.apng.part", "b.gif",
                                   "b.apng", "other.txt"}));
}

// After the first frame an APNG holds only the rectangle that changed; FFmpeg
// lays each over the frames before and gets every frame exactly: one that
// changes nothing, at a corner, at two opposite edges, inside, everywhere,
// and frames of two bits that are written through their palette.
TEST(AnimationFile, AnApngDecodesInFfmpegToEveryFrameExactly) {
  constexpr int kWidth = 37;
  constexpr int kHeight = 23;
  struct Change {
    int x;
    int y;
  };
  // Changes add up, since each frame starts from the one before. The first empty entry gives the
  // base picture, the second an exact repeat. The two opposite corners span the full 37 x 23,
  // while (10,5) and (12,7) span 3 x 3.
  const std::vector<std::vector<Change>> changes = {{},
                                                    {},
                                                    {{0, 0}},
                                                    {{kWidth - 1, kHeight - 1}},
                                                    {{kWidth - 1, 0}, {0, kHeight - 1}},
                                                    {{10, 5}, {12, 7}}};
  std::vector<Raster> frames;
  Raster frame = test::BusyPicture(kWidth, kHeight, 0, 255, 1);
  for (const std::vector<Change>& change : changes) {
    for (const Change& at : change) {
      const Rgb was = frame.At(at.x, at.y);
      // Flipping the top bit of red always gives another value, such as 0x10 to 0x90, so the pixel
      // surely differs.
      frame.Set(at.x, at.y, {static_cast<std::uint8_t>(was.r ^ 0x80), was.g, was.b});
    }
    frames.push_back(frame);
  }
  frames.push_back(test::BusyPicture(kWidth, kHeight, 0, 255, 2));
  Raster levels(kWidth, kHeight, 2);
  levels.Palette() = {{0, 0, 0}, {90, 20, 20}, {180, 40, 40}, {255, 60, 60}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) levels.SetIndex(x, y, static_cast<std::uint8_t>((x + y) % 4));
  }
  frames.push_back(levels);
  // This pixel had index (3 + 4) % 4 = 3, so index 0 makes a one-pixel change between two palette
  // frames.
  levels.SetIndex(3, 4, 0);
  frames.push_back(levels);

  test::TempDir dir;
  HeldFrames held(frames);
  ASSERT_EQ(WriteApng(dir / "a.apng", held, 10), kAnimationFileOk);
  const std::vector<Raster> decoded = test::FfmpegCommandFrames(dir / "a.apng", kWidth, kHeight);
  // Stops here on a wrong count, as the loop indexes both lists by the same number.
  ASSERT_EQ(decoded.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Decoded frames are compared as 24-bit colour, so palette frames are converted first.
    const Raster expected = frames[i].Indexed() ? ToRgb24(frames[i]) : frames[i];
    EXPECT_TRUE(decoded[i] == expected) << "frame " << i;
  }
}

}  // namespace
}  // namespace dw
