#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/cli/CliFixture.h"
#include "tests/support/BmpFixture.h"

namespace dw {
namespace {

const std::filesystem::path kData(DOTWRIGHT_BUILD_DATA_DIR);

// A panel picture of 4096 x 4096 pixels, 48 MB in 24 bits: a composed copy
// of it kept for each of four frames, and more made while composing each,
// go past the limit; the one picture composed frame after frame stays well
// below it.
TEST_F(Cli, ALargePanelPictureIsNotCopiedForEveryFrame) {
  const std::string red = Picture("red.png", 40, 20, {255, 0, 0});
  const std::string animation = Path("four.qma");
  ASSERT_EQ(Cmd("pack " + animation + " " + red + " " + red + " " + red + " " + red).status, 0);
  Picture("large.png", 4096, 4096, {40, 80, 120});
  std::string definition = Slurp(kData / "Panel.pnl");
  const std::string shipped = "PanelFile=Panel.bmp";
  ASSERT_NE(definition.find(shipped), std::string::npos);
  definition.replace(definition.find(shipped), shipped.size(), "PanelFile=large.png");
  std::ofstream(Path("large.pnl")) << definition;

  for (const char* out : {"preview.gif", "preview.png"}) {
    const CliRun run = LimitedCmd(
        500000, "preview " + animation + " " + Path(out) + " --pnl " + Path("large.pnl"));
    EXPECT_EQ(run.status, 0) << out << ": " << run.err;
    EXPECT_NE(run.out.find("written to " + Path(out)), std::string::npos) << out;
  }
}

// An RLE bitmap of `width` x `height` that ends at once: a few bytes on disk
// that decode to a whole grey picture of 24 bits.
std::vector<std::uint8_t> EmptyRleBitmap(int width, int height) {
  return test::MakeBmp({.width = width,
                        .height = height,
                        .bits = 8,
                        .compression = 1,
                        .palette = std::vector<Rgb>(256, Rgb{128, 128, 128}),
                        .rle = {0, 1}});
}

// A panel picture the preview cannot take says why, on lines of the
// program's own only (FFmpeg's encoder runs out of memory too, and its log
// stays silent), and leaves no output behind.
TEST_F(Cli, APanelPictureThatCannotBeTakenSaysWhy) {
  const std::string red = Picture("red.png", 40, 20, {255, 0, 0});
  const std::string animation = Path("four.qma");
  ASSERT_EQ(Cmd("pack " + animation + " " + red + " " + red + " " + red + " " + red).status, 0);
  std::string shipped = Slurp(kData / "Panel.pnl");
  const std::string named = "PanelFile=Panel.bmp";
  ASSERT_NE(shipped.find(named), std::string::npos);
  struct Case {
    const char* name;
    int width;
    int height;
    int limitKb;  // 0: none
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"over 50 million pixels", 10000, 5001, 0, 4,
       "is too large for a panel picture: at most 50 million pixels"},
      {"beyond memory to decode", 7000, 7000, 300000, 21,
       "is a panel picture that does not fit in memory"},
      {"beyond memory to encode", 7000, 7000, 440000, 1,
       "FFmpeg's encoder or muxer refused the frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = Bytes("panel.bmp", EmptyRleBitmap(c.width, c.height));
    std::string definition = shipped;
    definition.replace(definition.find(named), named.size(), "PanelFile=panel.bmp");
    std::ofstream(Path("panel.pnl")) << definition;
    const std::string args =
        "preview " + animation + " " + Path("out.gif") + " --pnl " + Path("panel.pnl");
    const CliRun run = c.limitKb == 0 ? Cmd(args) : LimitedCmd(c.limitKb, args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("dotwright-cli: ", 0), 0U) << line;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out.gif")));
  }
}

}  // namespace
}  // namespace dw
