#include <gtest/gtest.h>

#include "preview/AnimationFile.h"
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
  HeldFrames held(frames);
  EXPECT_EQ(WriteGif(gif, held, 10), kAnimationFileOk);
  EXPECT_EQ(WriteApng(apng, held, 10), kAnimationFileOk);
  EXPECT_EQ(test::ReadText(gif).substr(0, 6), "GIF89a");
  EXPECT_EQ(test::ReadText(apng).substr(1, 3), "PNG");
  // Nothing is left beside them.
  EXPECT_EQ(test::FilesIn(dir.Path()), (std::set<std::string>{"a.gif", "a.apng"}));

  EXPECT_EQ(WriteGif(dir / "none" / "b.gif", held, 10), kAnimationFileCannotWrite);
}

// Whatever lies beside the target or behind a link at it is someone's file.
TEST(AnimationFile, FilesBesideTheTargetOrBehindALinkAtItAreLeftAlone) {
  test::TempDir dir;
  const std::vector<Raster> frames{test::BusyPicture(16, 8, 0, 255, 1),
                                   test::BusyPicture(16, 8, 0, 255, 2)};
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
  for (const char* name : {"b.gif", "b.apng"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(dir / name)) << name;
    EXPECT_NE(test::ReadText(dir / name), "mine") << name;
  }
  EXPECT_EQ(test::FilesIn(dir.Path()),
            (std::set<std::string>{"a.gif", "a.apng", "a.gif.part", "a.apng.part", "b.gif",
                                   "b.apng", "other.txt"}));
}

}  // namespace
}  // namespace dw
