#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/Cfilectl.h"
#include "core/engine/TLead.h"
#include "input/decode/FfmpegLoader.h"
#include "tests/cli/CliFixture.h"

namespace dw {
namespace {

// A device frame of width x height dots at `bits` bits, its levels a ramp.
Raster RampFrame(int width, int height, int bits) {
  Raster frame(width, height, bits);
  frame.Palette() = GreyPalette(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      frame.SetIndex(x, y, static_cast<std::uint8_t>((x + y) % (1 << bits)));
    }
  }
  return frame;
}

class LongAnimation : public Cli {
 protected:
  // An animation whose header counts `count` frames and which holds
  // `records` of them, record i that of frames[i % frames.size()], written
  // without holding them all.
  std::string Animation(const std::string& name, int count, int records,
                        const std::vector<Raster>& frames) {
    std::vector<std::string> recorded;
    for (const Raster& frame : frames) {
      CustumFileControl control;
      control.SetFileName(Path("record.qml"));
      TLead list;
      list.InsertBitmapListItem(-1, frame);
      EXPECT_EQ(control.SaveFrames(list), kDeviceFileOk);
      recorded.push_back(Slurp(Path("record.qml")));
    }
    std::string bytes = {'q', 'a', static_cast<char>(count >> 8), static_cast<char>(count)};
    std::ofstream out(Path(name), std::ios::binary);
    out << bytes;
    for (int i = 0; i < records; ++i)
      out << recorded[static_cast<std::size_t>(i) % recorded.size()];
    return Path(name);
  }
};

TEST_F(LongAnimation, InfoTellsEachFrameAsItIsRead) {
  // The header counts 65535 frames; the file ends after the third.
  const std::string file = Animation("short.qma", 65535, 3, {RampFrame(160, 54, 2)});
  const CliRun info = Cmd("info " + file);
  EXPECT_EQ(info.status, kDeviceFileDamaged);
  EXPECT_NE(info.err.find("damaged"), std::string::npos) << info.err;
  EXPECT_EQ(info.out,
            "kind: qma animation\n"
            "frames: 65535\n"
            "frame 1: 160x54, 2 bits per dot, colour code 0\n"
            "frame 2: 160x54, 2 bits per dot, colour code 0\n"
            "frame 3: 160x54, 2 bits per dot, colour code 0\n");
}

TEST_F(LongAnimation, EveryFrameIsExportedWithoutHoldingThemAll) {
  // 3000 frames of 256 x 256 and 256 x 192 one-bit dots in turn: 21 MB on
  // disk, 170 MB as pictures and as much again tinted and laid on the GIF's
  // one canvas, more than the limit leaves when both are held.
  const std::string file =
      Animation("long.qma", 3000, 3000, {RampFrame(256, 256, 1), RampFrame(256, 192, 1)});
  const CliRun info = LimitedCmd(450000, "info " + file);
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("frame 2999: 256x256, 1 bits per dot"), std::string::npos);
  EXPECT_NE(info.out.find("frame 3000: 256x192, 1 bits per dot"), std::string::npos);

  const CliRun gif = LimitedCmd(450000, "export " + file + " " + Path("long.gif"));
  ASSERT_EQ(gif.status, 0) << gif.err;
  EXPECT_EQ(gif.out, "3000 frames written to " + Path("long.gif") + "\n");
  TLead read;
  ASSERT_EQ(FfmpegLoad(read, Path("long.gif"), 1, 2), 0);
  ASSERT_EQ(read.BitmapListCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(read.BitmapListItem(i).Width(), 256) << i;
    EXPECT_EQ(read.BitmapListItem(i).Height(), 256) << i;
  }
}

TEST_F(LongAnimation, FramesPastTheWindowsNinetyAreLeftOutWithAWord) {
  struct Case {
    int frames;
    std::string note;
  };
  const Case cases[] = {
      {90, ""},
      {91, "holds 91 frames; only the first 90 are taken"},
      {65535, "holds 65535 frames; only the first 90 are taken"},
  };
  for (const Case& c : cases) {
    const std::string file =
        Animation(std::to_string(c.frames) + ".qma", c.frames, c.frames, {RampFrame(1, 1, 1)});
    for (const std::string& args : {"preview " + file + " " + Path("out.gif"),
                                    "text " + Path("text.qma") + " --text A --onto " + file}) {
      const CliRun run = Cmd(args);
      ASSERT_EQ(run.status, 0) << args << ": " << run.err;
      EXPECT_NE(run.out.find("90 frames written"), std::string::npos) << args << ": " << run.out;
      if (c.note.empty()) {
        EXPECT_EQ(run.err.find("only the first"), std::string::npos) << args << ": " << run.err;
      } else {
        EXPECT_NE(run.err.find(file + ": " + c.note), std::string::npos) << args << ": " << run.err;
      }
    }
  }
}

}  // namespace
}  // namespace dw
