/*
 * Runs commands whose output path must be refused, replaced or cleaned up after, and checks that
 * files already on disk come through as they should. Each test makes its inputs in the fixture's
 * directory, packs a device file where preview or export needs one, runs the command and then
 * looks at exit status, error text and the files left behind. What stays on disk matters as much
 * as the status, so contents are compared and links examined as links.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/cli/CliFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Pictures.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

const fs::path kData(DOTWRIGHT_BUILD_DATA_DIR);

class Outputs : public Cli {
 protected:
  // A failed write is recorded but does not stop the test, so the path comes back either way and
  // the command reading it fails next.
  std::string Busy(const std::string& name) {
    EXPECT_TRUE(WritePng(test::BusyPicture(320, 108), dir_ / name));
    return Path(name);
  }
  // The shipped panel definition naming `picture`, beside it.
  std::string PanelDefinition(const std::string& name, const std::string& picture) {
    // The shipped definition must hold exactly this PanelFile entry: if find returned npos,
    // replace would throw std::out_of_range.
    std::string text = Slurp(kData / "Panel.pnl");
    const std::string shipped = "PanelFile=Panel.bmp";
    text.replace(text.find(shipped), shipped.size(), "PanelFile=" + picture);
    test::WriteText(dir_ / name, text);
    return Path(name);
  }
};

TEST_F(Outputs, AnOutputThatIsAnInputOrNoPngIsRefusedAndTheInputKept) {
  const std::string picture = Picture("in.png", 32, 16, {200, 40, 40});
  const std::string video = Avi("clip.avi", 3, 1, 10);
  ASSERT_EQ(Cmd("pack " + Path("a.qma") + " " + picture + " " + picture).status, 0);
  const std::string panel = Picture("Panel.png", 300, 200, {0, 0, 0});
  const std::string pnl = PanelDefinition("own.pnl", "Panel.png");
  // These links reach an input under another name and with an extension the command accepts, so
  // comparing the path strings alone would not show that output and input are one file.
  fs::create_symlink(picture, Path("to-input.png"));
  fs::create_symlink(Path("a.qma"), Path("to-input.gif"));
  const struct {
    std::string args;
    std::string input;
    std::string cause;
  } cases[] = {
      {"frame " + video + " 1 " + video, video, "is no .png file"},
      {"frame " + picture + " 1 " + Path("out.jpg"), picture, "is no .png file"},
      {"frame " + picture + " 1 " + picture, picture, "would replace the input"},
      {"frame " + picture + " 1 " + Path("to-input.png"), picture, "would replace the input"},
      {"preview " + Path("a.qma") + " " + panel + " --pnl " + pnl, panel,
       "would replace the input"},
      {"preview " + Path("a.qma") + " " + Path("to-input.gif"), Path("a.qma"),
       "would replace the input"},
      {"export " + Path("a.qma") + " " + Path("to-input.gif"), Path("a.qma"),
       "would replace the input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Read again for each case, so a change is charged to the command that made it.
    const std::string before = Slurp(c.input);
    const CliRun run = Cmd(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << run.err;
    EXPECT_EQ(Slurp(c.input), before);
  }
  EXPECT_FALSE(fs::exists(Path("out.jpg")));
  // The link must still be a link: the refusal has to come before anything is put in the output's
  // place.
  EXPECT_TRUE(fs::is_symlink(Path("to-input.png")));
}

TEST_F(Outputs, ALinkAsTheOutputIsReplacedAndTheFileItPointsAtKept) {
  const std::string picture = Picture("in.png", 32, 16, {200, 40, 40});
  ASSERT_EQ(Cmd("pack " + Path("a.qma") + " " + picture).status, 0);
  const std::string cases[] = {
      "frame " + picture + " 1 " + Path("link.png"),
      "preview " + Path("a.qma") + " " + Path("link.png"),
      "preview " + Path("a.qma") + " " + Path("link.gif"),
      "export " + Path("a.qma") + " " + Path("link.gif"),
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    // Each round starts afresh, because the previous command has turned one of the links into a
    // regular file.
    test::WriteText(dir_ / "elsewhere.txt", "someone's file");
    for (const char* link : {"link.png", "link.gif"}) {
      // This removes the link and not its target, and does nothing if the name is absent, as in
      // the first round. Without it create_symlink would fail on the existing name.
      fs::remove(dir_ / link);
      fs::create_symlink(dir_ / "elsewhere.txt", dir_ / link);
    }
    const CliRun run = Cmd(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::ReadText(dir_ / "elsewhere.txt"), "someone's file");
    const fs::path written =
        dir_ / (args.find(".gif") != std::string::npos ? "link.gif" : "link.png");
    // Both checks are needed: file_size follows links, so an untouched link would pass it with the
    // 14 bytes of the text file.
    EXPECT_FALSE(fs::is_symlink(written));
    EXPECT_GT(fs::file_size(written), 0U);
  }
}

// The first frames are flat and small as PNGs, the last ones busy and
// larger than the file-size limit, as on a disk that fills up part-way.
TEST_F(Outputs, AnExportOntoAFullDiskLeavesNoPartOfTheSet) {
  // The order decides which frame fails: three flat pictures become frames 1 to 3, the busy one
  // frame 4, and the error must name frame_004.png.
  const std::string flat = Picture("flat.png", 32, 16, {255, 255, 255});
  const std::string busy = Busy("busy.png");
  ASSERT_EQ(Cmd("pack " + Path("a.qma") + " " + flat + " " + flat + " " + flat + " " + busy).status,
            0);
  fs::create_directory(dir_ / "old");
  test::WriteText(dir_ / "old" / "frame_001.png", "old frame");
  for (const char* folder : {"new", "old"}) {
    SCOPED_TRACE(folder);
    CliRun run;
    {
      // The inner block ends the limit's life before the checks run, so it covers the export
      // alone.
      const test::FileSizeLimit full(3000);
      run = Cmd("export " + Path("a.qma") + " " + Path(folder));
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("frame_004.png"), std::string::npos) << run.err;
  }
  // The export made this folder itself, so a failed run has to take the folder away too, not just
  // its frames.
  EXPECT_FALSE(fs::exists(dir_ / "new"));
  EXPECT_EQ(test::FilesIn(dir_ / "old"), std::set<std::string>{"frame_001.png"});
  EXPECT_EQ(test::ReadText(dir_ / "old" / "frame_001.png"), "old frame");
  // The whole listing is compared, so a temporary file left beside the folders would show up under
  // any name.
  EXPECT_EQ(test::FilesIn(dir_.Path()), (std::set<std::string>{"a.qma", "busy.png", "flat.png",
                                                               "old", "stderr.txt", "stdout.txt"}));
  // With room, the same export fills both.
  for (const char* folder : {"new", "old"}) {
    ASSERT_EQ(Cmd("export " + Path("a.qma") + " " + Path(folder)).status, 0) << folder;
    EXPECT_EQ(test::FilesIn(dir_ / folder).size(), 4U) << folder;
  }
  EXPECT_NE(test::ReadText(dir_ / "old" / "frame_001.png"), "old frame");
}

// The device files take 122 bytes of a name before its extension; the
// 122nd of this one lies inside its last character.
TEST_F(Outputs, ANameTheDeviceFilesWouldCutIsRefusedAndTheCutNameKept) {
  const std::string picture = Picture("in.png", 32, 16, {200, 40, 40});
  // 121 letters and a character of two bytes make 123 bytes. A cut after byte 122 would split that
  // character, and dropping its half leaves the 121 letters of cutName.
  const std::string base(121, 'a');
  const std::string longName = Path(base + "\xC3\xA9.qma");
  const std::string cutName = Path(base + ".qma");
  test::WriteText(cutName, "previous");
  const std::string cases[] = {
      "pack " + longName + " " + picture,
      "make " + longName + " " + picture + " --frames 2",
      "text " + longName + " --text A --frames 2",
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args.substr(0, 4));
    const CliRun run = Cmd(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("longer than 122 bytes"), std::string::npos) << run.err;
    // The message must give the shortened name itself: in longName the letters are followed by the
    // two-byte character, so repeating that name would not match.
    EXPECT_NE(run.err.find(fs::path(cutName).filename().string()), std::string::npos);
    EXPECT_EQ(test::ReadText(cutName), "previous");
    EXPECT_FALSE(fs::exists(longName));
  }
  // A name of exactly 122 bytes is taken as it is.
  const std::string exact = Path(std::string(122, 'b') + ".qma");
  EXPECT_EQ(Cmd("pack " + exact + " " + picture).status, 0);
  EXPECT_TRUE(fs::exists(exact));
}

}  // namespace
}  // namespace dw
