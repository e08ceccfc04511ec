#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/cli/CliFixture.h"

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

}  // namespace
}  // namespace dw
