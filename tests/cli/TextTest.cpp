/*
 * Checks the text command by reading back the device files it writes and looking at which dots are
 * lit. Tests that need an existing animation write one directly through CustumFileControl, so that
 * input does not depend on another command. Results are loaded through ReadDeviceFile, and Lit
 * then reduces a frame to the box around its drawn dots, which is enough to follow position and
 * movement. Exact letter shapes are compared only for the grid font, against dots rendered from
 * the font file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Cfilectl.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/FontDots.h"

namespace dw {
namespace {

struct DeviceFile {
  DeviceFileStatus status = kDeviceFileOk;
  std::vector<Raster> frames;
  std::vector<std::uint8_t> codes;
};

// The status is handed back and not checked here, so a test that relies on the frames has to look
// at it or at their number.
DeviceFile ReadDeviceFile(const std::string& file) {
  CustumFileControl control;
  control.SetFileName(file);
  TLead frames;
  TLead scratch;
  DeviceFile read;
  read.status = control.LoadFrames(frames, scratch);
  for (int i = 0; i < frames.BitmapListCount(); ++i)
    read.frames.push_back(frames.BitmapListItem(i));
  // The codes come from the control object, so they must be fetched after LoadFrames has filled
  // it.
  read.codes = control.FrameCodes();
  return read;
}

// The box of the dots at a level other than `ground`; left = 160 for none.
struct Box {
  // The box starts inside out, with left and top just beyond the 160 x 54 panel and right and
  // bottom at -1, so the first lit dot sets all four sides through min and max.
  int left = 160;
  int top = 54;
  int right = -1;
  int bottom = -1;
  // Any lit dot moves right to 0 or more, so this one side is enough to tell.
  bool Empty() const { return right < 0; }
};

Box Lit(const Raster& frame, int ground = 0) {
  Box box;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      // Levels are compared, not colours, so the result does not depend on the frame's colour
      // code.
      if (frame.IndexAt(x, y) == ground) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class Text : public Cli {
 protected:
  // An animation of `count` frames, each a flat level 1, every record with
  // `code`.
  std::string Animation(const std::string& name, int count, std::uint8_t code) {
    CustumFileControl control;
    control.SetFileName(Path(name));
    TLead list;
    for (int i = 0; i < count; ++i) {
      Raster frame(160, 54, 2);
      std::fill(frame.Data(), frame.Data() + frame.DataSize(), 1);
      list.InsertBitmapListItem(-1, frame);
    }
    // The code has to be set before SaveFrames, which writes it into the records.
    control.ColorCode = code;
    EXPECT_EQ(control.SaveFrames(list), kDeviceFileOk);
    return Path(name);
  }
};

// A marquee to the left over 12 frames: the first frame is blank, the text
// just outside the right edge; then it comes in and moves left by the same
// share each frame; export writes every frame.
TEST_F(Text, AScrollingMarqueeMovesAcrossThePanelFrameByFrame) {
  const std::string out = Path("marquee.qma");
  const CliRun run = Cmd("text " + out +
                         " --text 'ドット Dots' --size 12 --decoration outline --scroll left "
                         "--frames 12");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("12 frames written"), std::string::npos);
  const DeviceFile read = ReadDeviceFile(out);
  ASSERT_EQ(read.status, kDeviceFileOk);
  ASSERT_EQ(read.frames.size(), 12U);
  // Here the empty box is the expected result: the text has not yet reached the panel.
  EXPECT_TRUE(Lit(read.frames[0]).Empty());
  // While coming in its right end sits at the edge, while leaving its left
  // end: the middle of what shows moves left in every frame.
  int previousMiddle = 2 * 160;
  for (std::size_t i = 1; i < read.frames.size(); ++i) {
    SCOPED_TRACE(i);
    const Box box = Lit(read.frames[i]);
    ASSERT_FALSE(box.Empty());
    // The sum of left and right is twice the middle, which avoids halves. It can be at most 159 +
    // 159 = 318, so the starting value of 320 lets any first position pass.
    EXPECT_LT(box.left + box.right, previousMiddle);
    previousMiddle = box.left + box.right;
    // Centred across the direction of travel.
    EXPECT_NEAR(box.top, 53 - box.bottom, 3);
  }
  // One step in, the text must already touch the last column, so no second blank frame is allowed.
  EXPECT_EQ(Lit(read.frames[1]).right, 159);
  // No --code was given, so every record has to carry the default of 63.
  EXPECT_EQ(read.codes, std::vector<std::uint8_t>(12, 63));

  ASSERT_EQ(Cmd("export " + out + " " + Path("frames")).status, 0);
  for (const char* name : {"frame_001.png", "frame_012.png"}) {
    EXPECT_TRUE(std::filesystem::exists(dir_ / "frames" / name)) << name;
  }
}

TEST_F(Text, AFixedTextGoesOntoEveryFrameOfAnAnimationAtItsDot) {
  const std::string in = Animation("in.qma", 4, 21);
  const std::string out = Path("out.qma");
  // No --frames is given: the number of frames comes from the animation named by --onto.
  const CliRun run = Cmd("text " + out + " --text AB --onto " + in + " --at 30,20 --colour 3");
  ASSERT_EQ(run.status, 0) << run.err;
  const DeviceFile read = ReadDeviceFile(out);
  ASSERT_EQ(read.frames.size(), 4U);
  EXPECT_EQ(read.codes, std::vector<std::uint8_t>(4, 21));
  for (const Raster& frame : read.frames) {
    // The frames underneath are flat level 1, so that is the ground here, and the text in level 3
    // stands out from it.
    const Box box = Lit(frame, 1);
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.left, 30);
    EXPECT_GE(box.top, 20);
    // Two letters must fit within 40 dots of the requested column, which catches text drawn far
    // too large or too far right.
    EXPECT_LT(box.right, 30 + 40);
    EXPECT_EQ(frame, read.frames[0]);
  }
  // Without --code the records kept the input's 21 above; given one, it replaces the code in all
  // four.
  ASSERT_EQ(Cmd("text " + out + " --text AB --onto " + in + " --code 7").status, 0);
  EXPECT_EQ(ReadDeviceFile(out).codes, std::vector<std::uint8_t>(4, 7));
  // One frame is a still picture.
  const std::string still = Path("still.qml");
  ASSERT_EQ(Cmd("text " + still + " --text A --at 0,0").status, 0);
  EXPECT_EQ(ReadDeviceFile(still).frames.size(), 1U);
}

// At 6 points the grid font puts 6 lines of 20 full-width characters on
// the panel, each dot its font's bitmap.
TEST_F(Text, TheGridFontAt6PointsFillsThePanelWithItsBitmap) {
  const std::string row = "日本語のドット文字は八ドット四方で二十字並ぶ";
  // Each of these characters takes 3 bytes in UTF-8, so 60 bytes are exactly 20 characters and the
  // cut does not split one. At 8 dots each they fill the width of 160.
  const std::string line = row.substr(0, 20 * 3);
  std::string lines = line;
  // Six lines of 8 dots take 48 of the panel's 54 rows.
  for (int i = 1; i < 6; ++i) lines += "\n" + line;
  const std::string out = Path("grid.qml");
  const CliRun run = Cmd("text " + out + " --text '" + lines +
                         "' --font MisakiGothic --size 6 --colour 3 --at 0,0");
  ASSERT_EQ(run.status, 0) << run.err;
  const DeviceFile read = ReadDeviceFile(out);
  ASSERT_EQ(read.frames.size(), 1U);
  const Raster& frame = read.frames[0];
  const test::DotRows reference = test::FreetypeLine(test::kMisakiGothicFile, 8, line);
  // An empty reference would mean that the font gave no dots, and the comparison below would then
  // say nothing about the letters.
  ASSERT_FALSE(reference.empty());
  // Each line is taken from its own band of 8 rows: for k = 5 these are rows 40 to 47. A line that
  // slipped into the next band would fail.
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const test::DotRows drawn =
        test::CutToInk(160, 8, [&](int x, int y) { return frame.IndexAt(x, 8 * k + y) == 3; });
    EXPECT_EQ(drawn, reference);
  }
}

TEST_F(Text, ReportsWrongArgumentsAndInputs) {
  const std::string in = Animation("in.qma", 2, 63);
  const std::string out = Path("out.qma");
  struct Case {
    std::string args;
    int status;
    std::string cause;
  };
  // The limits are tried from just outside: sizes 5 and 37 around 6 to 36, level 4 above 3, and 91
  // frames above 90.
  const std::vector<Case> cases = {
      {out, 2, "--text is required"},
      {"--text A", 2, "expects an output file"},
      {out + " --text", 2, "--text needs a value"},
      {out + " --text A --size 5", 2, "--size takes whole points from 6 to 36"},
      {out + " --text A --size 37", 2, "--size"},
      {out + " --text A --colour 4", 2, "--colour takes a level from 0 to 3"},
      {out + " --text A --decoration-colour -1", 2, "--decoration-colour"},
      {out + " --text A --decoration glow", 2, "--decoration takes plain, outline"},
      {out + " --text A --angle 361", 2, "--angle"},
      {out + " --text A --at 3", 2, "--at takes X,Y"},
      {out + " --text A --scroll sideways", 2, "--scroll takes left, right, up or down"},
      {out + " --text A --at 0,0 --scroll up", 2, "exclude each other"},
      {out + " --text A --frames 91", 2, "--frames takes a number from 1 to 90"},
      {out + " --text A --frames 3 --onto " + in, 2, "--frames and --onto exclude each other"},
      {out + " --text A --font 'No Such Family'", 2, "--font: no family No Such Family"},
      {out + " --text A --blink", 2, "unknown option --blink"},
      {out + " extra --text A", 2, "expects one output file"},
      {Path("one.qml") + " --text A --frames 3", 2, "a .qml holds one frame"},
      {Path("out.txt") + " --text A", 1, ".qml or .qma"},
      {out + " --text A --onto " + Path("missing.qma"), 7, ""},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd("text " + c.args);
    // EXPECT lets the remaining cases run after a failure, and the arguments in the message tell
    // which one it was.
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.args << ": " << run.err;
  }
  // Nearly all cases share this output path, so one check after the loop shows that none of them
  // left a file there.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(Path("one.qml")));
}

}  // namespace
}  // namespace dw
