#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/PngWriter.h"
#include "input/decode/PngReader.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Cli : public testing::Test {
 protected:
  CliRun Cmd(const std::string& args) {
    const auto out = dir_ / "stdout.txt";
    const auto err = dir_ / "stderr.txt";
    const std::string line =
        std::string(DOTWRIGHT_CLI) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }

  std::string Picture(const std::string& name, int width, int height, Rgb colour) {
    Raster picture(width, height, 24);
    picture.Fill(colour);
    const auto file = dir_ / name;
    EXPECT_TRUE(WritePng(picture, file));
    return file.string();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  test::TempDir dir_;
};

TEST_F(Cli, PackInfoExportRoundTrip) {
  const std::string white = Picture("white.png", 320, 108, {255, 255, 255});
  const std::string red = Picture("red.png", 40, 20, {255, 0, 0});
  const CliRun pack = Cmd("pack " + Path("a.qma") + " " + white + " " + red + " --code 48");
  ASSERT_EQ(pack.status, 0) << pack.err;
  EXPECT_EQ(std::filesystem::file_size(Path("a.qma")), 4u + 2u * 2169u);

  const CliRun info = Cmd("info " + Path("a.qma"));
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.out,
            "kind: qma animation\n"
            "frames: 2\n"
            "frame 1: 160x54, 2 bits per dot, colour code 48\n"
            "frame 2: 160x54, 2 bits per dot, colour code 48\n");

  const CliRun exported = Cmd("export " + Path("a.qma") + " " + Path("out"));
  ASSERT_EQ(exported.status, 0) << exported.err;
  for (const char* name : {"frame_001.png", "frame_002.png"}) {
    const Raster frame = ReadPng(dir_ / "out" / name);
    ASSERT_EQ(frame.Width(), 160) << name;
    ASSERT_EQ(frame.Height(), 54) << name;
    // Code 48 is red level 3 alone; both pictures are at the full level.
    EXPECT_EQ(frame.At(0, 0), (Rgb{255, 0, 0})) << name;
    EXPECT_EQ(frame.At(159, 53), (Rgb{255, 0, 0})) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "frame_003.png"));
}

TEST_F(Cli, PackQmlTakesFirstPictureAndWritesTheRecordExactly) {
  const std::string white = Picture("white.png", 16, 16, {255, 255, 255});
  const std::string black = Picture("black.png", 16, 16, {0, 0, 0});
  ASSERT_EQ(Cmd("pack " + Path("one.qml") + " " + white + " " + black).status, 0);
  const std::string bytes = Slurp(Path("one.qml"));
  ASSERT_EQ(bytes.size(), 2169u);
  const std::string header("\x71\x6D\x09\x43\x3F\x9F\x35\x03\x3F", 9);
  EXPECT_EQ(bytes.substr(0, 9), header);
  EXPECT_EQ(bytes.substr(9), std::string(2160, '\0'));
}

// A flat grey between two levels: no dithering gives one level everywhere,
// error diffusion mixes the two neighbouring levels.
TEST_F(Cli, DitherOptionChoosesTheMethod) {
  const std::string grey = Picture("grey.png", 160, 54, {128, 128, 128});
  const auto levelsUsed = [&](const std::string& dither) {
    EXPECT_EQ(Cmd("pack " + Path(dither + ".qml") + " " + grey + " --dither " + dither).status, 0);
    EXPECT_EQ(Cmd("export " + Path(dither + ".qml") + " " + Path(dither)).status, 0);
    const Raster frame = ReadPng(dir_ / dither / "frame_001.png");
    std::set<int> levels;
    for (int y = 0; y < frame.Height(); ++y) {
      for (int x = 0; x < frame.Width(); ++x) levels.insert(frame.At(x, y).b);
    }
    return levels;
  };
  EXPECT_EQ(levelsUsed("none"), (std::set<int>{170}));
  EXPECT_EQ(levelsUsed("burkes"), (std::set<int>{85, 170}));
}

// The effect runs on the resized colour picture before the reduction, as
// the effects page applies it to all frames.
TEST_F(Cli, EffectOptionEditsThePicturesBeforeReduction) {
  const std::string white = Picture("white.png", 320, 108, {255, 255, 255});
  struct Case {
    std::string name;
    std::string options;
    std::set<int> levels;
  };
  const std::vector<Case> cases = {
      {"plain", "", {255}},
      {"none", "--effect 0 --strength 500", {255}},
      {"invert", "--effect 4", {0}},
      {"invert_strength_ignored", "--effect 4 --strength 900", {0}},
      // Brightness -800 takes white to 153, nearest to the level 170.
      {"darker", "--effect 1 --strength -800", {170}},
  };
  for (const Case& c : cases) {
    const CliRun pack =
        Cmd("pack " + Path(c.name + ".qml") + " " + white + " --dither none " + c.options);
    ASSERT_EQ(pack.status, 0) << c.name << ": " << pack.err;
    ASSERT_EQ(Cmd("export " + Path(c.name + ".qml") + " " + Path(c.name)).status, 0) << c.name;
    const Raster frame = ReadPng(dir_ / c.name / "frame_001.png");
    ASSERT_EQ(frame.Width(), 160) << c.name;
    std::set<int> levels;
    for (int y = 0; y < frame.Height(); ++y) {
      for (int x = 0; x < frame.Width(); ++x) {
        const Rgb dot = frame.At(x, y);
        EXPECT_TRUE(dot.r == dot.g && dot.g == dot.b) << c.name;
        levels.insert(dot.b);
      }
    }
    EXPECT_EQ(levels, c.levels) << c.name;
  }
}

TEST_F(Cli, ReportsFailuresWithStatusAndCause) {
  const std::string white = Picture("white.png", 8, 8, {255, 255, 255});
  std::ofstream(Path("text.png")) << "not a picture";
  std::ofstream(Path("broken.qml")) << "qm";

  struct Case {
    std::string args;
    int status;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"pack " + Path("a.txt") + " " + white, 1, ".qml or .qma"},
      {"pack " + Path("a.qma") + " " + Path("missing.png"), 7, "does not exist"},
      {"pack " + Path("a.qma") + " " + Path("text.png"), 7, "decoded"},
      {"pack " + Path("a.qma") + " " + white + " --dither floyd", 2, "--dither"},
      {"pack " + Path("a.qma") + " " + white + " --code 64", 2, "--code"},
      {"pack " + Path("a.qma") + " " + white + " --effect 7", 2, "--effect"},
      {"pack " + Path("a.qma") + " " + white + " --effect -1", 2, "--effect"},
      {"pack " + Path("a.qma") + " " + white + " --effect 4x", 2, "--effect"},
      {"pack " + Path("a.qma") + " " + white + " --effect", 2, "--effect needs a value"},
      {"pack " + Path("a.qma") + " " + white + " --strength 1001", 2, "--strength"},
      {"pack " + Path("a.qma") + " " + white + " --strength -1001", 2, "--strength"},
      {"pack " + Path("a.qma") + " " + white + " --strength ten", 2, "--strength"},
      {"pack " + Path("a.qma"), 2, "at least one picture"},
      {"info " + Path("missing.qma"), 7, "does not exist"},
      {"info " + Path("broken.qml"), 4, "damaged"},
      {"info " + white, 1, ".qml or .qma"},
      {"export " + Path("missing.qml") + " " + Path("out"), 7, "does not exist"},
      {"frobnicate", 2, "unknown command"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("a.qma")));
}

}  // namespace
}  // namespace dw
