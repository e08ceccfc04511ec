#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Cfilectl.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/Resize.h"
#include "core/engine/TLead.h"
#include "input/decode/PngReader.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/FfmpegCommand.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PhoneMedia.h"
#include "tests/support/Pictures.h"
#include "tests/support/PngFixture.h"

namespace dw {
namespace {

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
    const Raster frame = ReadPng(dir_ / "out" / name).picture;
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
    const Raster frame = ReadPng(dir_ / dither / "frame_001.png").picture;
    std::set<int> levels;
    for (int y = 0; y < frame.Height(); ++y) {
      for (int x = 0; x < frame.Width(); ++x) levels.insert(frame.At(x, y).b);
    }
    return levels;
  };
  EXPECT_EQ(levelsUsed("none"), (std::set<int>{170}));
  EXPECT_EQ(levelsUsed("burkes"), (std::set<int>{85, 170}));
}

// Columns one pixel wide, white and black by turns, four pixels a dot: each
// dot's centre falls on a white column, so the nearest pixel makes the
// panel white, where the mean of the four makes it the grey between; pack
// and make alike, without dithering.
TEST_F(Cli, ScaleOptionChoosesHowPicturesReachThePanel) {
  const Raster stripes = test::RgbPicture(640, 216, [](int x, int) {
    const auto v = static_cast<std::uint8_t>(x % 2 == 0 ? 255 : 0);
    return Rgb{v, v, v};
  });
  const std::string picture = Path("stripes.png");
  ASSERT_TRUE(WritePng(stripes, picture));
  struct Case {
    std::string command;
    std::string scale;
    int level;
  };
  const std::string make = "make " + Path("made.qml") + " " + picture +
                           " --frames 1 --start 0,0,640,216 --end 0,0,640,216";
  const std::string pack = "pack " + Path("packed.qml") + " " + picture;
  const Case cases[] = {
      {pack, "", 255}, {pack, " --scale nearest", 255}, {pack, " --scale area", 170},
      {make, "", 255}, {make, " --scale area", 170},
  };
  for (const Case& c : cases) {
    const std::string out = c.command.starts_with("make") ? "made.qml" : "packed.qml";
    ASSERT_EQ(Cmd(c.command + c.scale + " --dither none").status, 0) << c.command << c.scale;
    ASSERT_EQ(Cmd("export " + Path(out) + " " + Path("scaled")).status, 0);
    const Raster frame = ReadPng(dir_ / "scaled" / "frame_001.png").picture;
    std::set<int> levels;
    for (int y = 0; y < frame.Height(); ++y) {
      for (int x = 0; x < frame.Width(); ++x) levels.insert(frame.At(x, y).b);
    }
    EXPECT_EQ(levels, (std::set<int>{c.level})) << c.command << c.scale;
  }
}

// Pictures packed with steady dithering: each reduced against the device
// frame before it, the first as steady's kernel, Sierra's, does. The pictures are PNG files
// written by FFmpeg's encoder, which our reader gives back exactly.
TEST_F(Cli, SteadyDitherReducesEachPictureAgainstTheOneBefore) {
  if (!test::EncoderAvailable("png")) GTEST_SKIP() << "no png encoder";
  std::string pictures;
  std::vector<Raster> sized;
  for (unsigned i = 0; i < 4; ++i) {
    const std::string name = "still" + std::to_string(i) + ".png";
    const Raster still = test::NoisyStill(320, 108, i);
    ASSERT_TRUE(test::WriteMedia(dir_ / name,
                                 {.muxer = nullptr, .encoder = "png", .width = 320, .height = 108},
                                 [&](int) { return still; }));
    pictures += " " + Path(name);
    sized.push_back(Resize(still, 160, 54));
  }
  ASSERT_EQ(Cmd("pack " + Path("steady.qma") + pictures + " --dither steady").status, 0);
  CustumFileControl control;
  control.SetFileName(Path("steady.qma"));
  TLead written;
  TLead scratch;
  ASSERT_EQ(control.LoadFrames(written, scratch), kDeviceFileOk);
  ASSERT_EQ(written.BitmapListCount(), 4);
  Raster before;
  for (int i = 0; i < 4; ++i) {
    const Raster expected = ReduceToDeviceLevels(sized[i], Dither::Steady, before);
    const Raster& frame = written.BitmapListItem(i);
    ASSERT_EQ(frame.DataSize(), expected.DataSize());
    EXPECT_TRUE(std::equal(frame.Data(), frame.Data() + frame.DataSize(), expected.Data()))
        << "frame " << i;
    EXPECT_EQ(expected == ReduceToDeviceLevels(sized[i], Dither::Sierra), i == 0) << "frame " << i;
    before = expected;
  }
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
    const Raster frame = ReadPng(dir_ / c.name / "frame_001.png").picture;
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

TEST_F(Cli, ProbeReportsKindFramesSizeAndDelay) {
  const Raster rgb = test::PlainPicture(16, 8, {90, 120, 200});
  struct Case {
    std::string file;
    std::string out;
  };
  const std::vector<Case> cases = {
      {Picture("still.png", 7, 5, {1, 2, 3}), "kind: png\nframes: 1\nsize: 7x5\n"},
      {Bytes("still.bmp", test::MakeBmp({.width = 3, .height = -2, .pixels = {1, 2, 3, 4, 5, 6}})),
       "kind: bmp\nframes: 1\nsize: 3x2\n"},
      {Bytes("still.jpg", test::MakeJpeg(rgb, test::JpegKind::Baseline)),
       "kind: jpg\nframes: 1\nsize: 16x8\n"},
      // The extension is lower-cased before it is compared.
      {Bytes("UPPER.JPG", test::MakeJpeg(rgb, test::JpegKind::Grey)),
       "kind: jpg\nframes: 1\nsize: 16x8\n"},
      // JPEG's other names are the JPEG reader's too.
      {Bytes("still.jpeg", test::MakeJpeg(rgb, test::JpegKind::Baseline)),
       "kind: jpg\nframes: 1\nsize: 16x8\n"},
      // The delay is the stream's scale over its rate, not the main header's
      // microseconds per frame.
      {Avi("clip.avi", 5, 1, 20), "kind: avi\nframes: 5\nsize: 4x2\ndelay: 50 ms\n"},
      {Avi("ntsc.avi", 3, 1001, 30000), "kind: avi\nframes: 3\nsize: 4x2\ndelay: 33 ms\n"},
      // A rate of 0 sets no delay.
      {Avi("norate.avi", 2, 1, 0), "kind: avi\nframes: 2\nsize: 4x2\ndelay: unknown\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd("probe " + c.file);
    EXPECT_EQ(run.status, 0) << c.file << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.file;
  }
}

TEST_F(Cli, ProbeReadsEngineVideo) {
  const std::string mkv = Media("clip.mkv", {.frames = 12, .width = 48, .height = 32, .fps = 25});
  if (mkv.empty()) GTEST_SKIP() << "no ffv1 encoder";
  const CliRun run = Cmd("probe " + mkv);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "kind: engine\nframes: 12\nsize: 48x32\ndelay: 40 ms\n");
}

// A portrait phone video trimmed by an edit list: the size as it shows and
// the frames it shows.
TEST_F(Cli, ProbeReportsAPhoneVideoAsItShows) {
  test::ClipRecipe recipe;
  recipe.frames = 40;
  recipe.editStart = 6;
  recipe.rotation = -90;
  ASSERT_TRUE(test::WriteClip(Path("portrait.mp4"), recipe));
  const CliRun run = Cmd("probe " + Path("portrait.mp4"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "kind: engine\nframes: 34\nsize: 32x48\ndelay: 33 ms\n");
}

// DV from a camera, 720 x 576 stored for a 16:9 picture: the size and the
// rate as players show them.
TEST_F(Cli, ProbeReportsAnamorphicVideoAtItsDisplaySize) {
  ASSERT_TRUE(test::FfmpegWrite(
      "-f lavfi -i testsrc2=s=720x576:r=25 -frames:v 3 -c:v dvvideo -pix_fmt yuv420p -aspect 16:9",
      Path("camera.dv")));
  const CliRun run = Cmd("probe " + Path("camera.dv"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "kind: engine\nframes: 3\nsize: 1024x576\ndelay: 40 ms\n");
}

// Probe and pack decode frame 1 alone, not the window of frames that adding
// the file decodes: they answer for a 1080p clip in an address space that
// holds the program and one frame, but not a hundred frames of 6 MB.
TEST_F(Cli, ProbeAndPackDecodeFrameOneAlone) {
  test::ClipRecipe recipe;
  recipe.frames = 120;
  recipe.width = 1920;
  recipe.height = 1080;
  recipe.gop = 60;
  const std::string clip = Path("1080p.mp4");
  ASSERT_TRUE(test::WriteClip(clip, recipe));
  struct Case {
    std::string args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"probe " + clip, "kind: engine\nframes: 120\nsize: 1920x1080\ndelay: 33 ms\n"},
      {"pack " + Path("first.qml") + " " + clip, "1 frames written to " + Path("first.qml") + "\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = CmdAfter("ulimit -v 500000;", c.args);
    EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
}

TEST_F(Cli, ProbeAndFrameReportFailures) {
  std::ofstream(Path("text.png")) << "not a picture";
  std::ofstream(Path("text.mkv")) << "not a video";
  std::filesystem::create_directory(dir_ / "folder.png");
  const std::string avi = Avi("clip.avi", 3, 1, 30);
  struct Case {
    std::string args;
    int status;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"probe " + Path("missing.png"), 1, "does not exist"},
      {"probe " + Path("folder.png"), 1, "not a regular file"},
      {"probe " + Path("text.png"), 2, "not a picture"},
      {"probe " + Path("text.mkv"), 2, "not a picture"},
      {"probe", 2, "expects one input file"},
      {"frame " + Path("missing.avi") + " 1 " + Path("out.png"), 1, "does not exist"},
      {"frame " + Path("text.png") + " 1 " + Path("out.png"), 2, "not a picture"},
      {"frame " + avi + " 0 " + Path("out.png"), 7, "frames 1 to 3"},
      {"frame " + avi + " 4 " + Path("out.png"), 7, "frames 1 to 3"},
      {"frame " + avi + " -1 " + Path("out.png"), 7, "frames 1 to 3"},
      {"frame " + avi + " 99999999999 " + Path("out.png"), 7, "frames 1 to 3"},
      {"frame " + avi + " x " + Path("out.png"), 2, "frame number"},
      {"frame " + avi + " 2x " + Path("out.png"), 2, "frame number"},
      {"frame " + avi + " 1", 2, "expects"},
      {"frame " + avi + " 1 " + Path("no/such/folder/out.png"), 1, "cannot be written"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
}

TEST_F(Cli, FrameWritesTheAviFrameAsStored) {
  const std::string avi = Avi("clip.avi", 120, 1, 30);
  for (const int n : {1, 37, 100, 101, 120}) {
    const std::string out = Path("frame" + std::to_string(n) + ".png");
    const CliRun run = Cmd("frame " + avi + " " + std::to_string(n) + " " + out);
    ASSERT_EQ(run.status, 0) << n << ": " << run.err;
    const Raster frame = ReadPng(out).picture;
    ASSERT_EQ(frame.Width(), 4) << n;
    ASSERT_EQ(frame.Height(), 2) << n;
    const auto grey = static_cast<std::uint8_t>(n);
    EXPECT_EQ(frame.At(0, 0), (Rgb{grey, grey, grey})) << n;
    EXPECT_EQ(frame.At(3, 1), (Rgb{grey, grey, grey})) << n;
  }
}

// A stream that starts at 5 counts 5 frames more than it holds; the second
// window decodes only 50 of them, and a frame past those must not come out
// as another frame of the window.
TEST_F(Cli, FrameRefusesAFrameTheCountPromisesButTheFileLacks) {
  const std::string avi = Avi("late.avi", 150, 1, 30, 5);
  ASSERT_EQ(Cmd("probe " + avi).out, "kind: avi\nframes: 155\nsize: 4x2\ndelay: 33 ms\n");
  ASSERT_EQ(Cmd("frame " + avi + " 150 " + Path("last.png")).status, 0);
  EXPECT_EQ(ReadPng(Path("last.png")).picture.At(0, 0), (Rgb{150, 150, 150}));
  const CliRun past = Cmd("frame " + avi + " 153 " + Path("past.png"));
  EXPECT_EQ(past.status, 7);
  EXPECT_NE(past.err.find("frame 153 could not be decoded"), std::string::npos) << past.err;
  EXPECT_FALSE(std::filesystem::exists(Path("past.png")));
}

// Frames past the first window of a video FFmpeg's loader reads: the window holding frame
// 150 starts at 101, and FFmpeg's loader seeks to it.
TEST_F(Cli, FrameWritesEngineVideoFramesAcrossWindows) {
  const std::string mkv = Media("long.mkv", {.frames = 160, .gop = 12});
  if (mkv.empty()) GTEST_SKIP() << "no ffv1 encoder";
  // The painted grey is stored in a byte, so it wraps every 64 frames.
  const auto paintedIndex = [](int index) {
    const auto grey = static_cast<std::uint8_t>(test::PaintedLevel(index));
    return test::PaintedIndex(test::PlainPicture(1, 1, {grey, grey, grey}));
  };
  for (const int n : {1, 2, 60, 100, 101, 150, 160}) {
    const std::string out = Path("frame" + std::to_string(n) + ".png");
    const CliRun run = Cmd("frame " + mkv + " " + std::to_string(n) + " " + out);
    ASSERT_EQ(run.status, 0) << n << ": " << run.err;
    const Raster frame = ReadPng(out).picture;
    EXPECT_EQ(frame.Width(), 48) << n;
    EXPECT_EQ(test::PaintedIndex(frame), paintedIndex(n - 1)) << n;
  }
  EXPECT_EQ(Cmd("frame " + mkv + " 161 " + Path("past.png")).status, 7);
}

// Pack takes frame 1 of a video FFmpeg's loader reads: the packed file equals
// one made from a PNG of that frame's grey, dithered the same way.
TEST_F(Cli, PackReadsEngineInputs) {
  const std::string painted = Picture("frame1.png", 48, 32, {10, 10, 10});
  ASSERT_EQ(Cmd("pack " + Path("png.qml") + " " + painted).status, 0);
  struct Case {
    std::string name;
    test::MediaRecipe written;
  };
  const std::vector<Case> cases = {
      {"clip.mkv", {.frames = 5}},
      {"anim.gif", {.muxer = "gif", .encoder = "gif", .frames = 5}},
  };
  int packed = 0;
  for (const Case& c : cases) {
    const std::string input = Media(c.name, c.written);
    if (input.empty()) continue;
    const std::string out = Path(c.name + ".qml");
    const CliRun run = Cmd("pack " + out + " " + input);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(Slurp(out), Slurp(Path("png.qml"))) << c.name;
    ++packed;
  }
  if (packed == 0) GTEST_SKIP() << "no ffv1 or gif encoder";
}

// Pack reads a video's frame 1 alone: it packs what the store gives as
// frame 1 (which the frame command writes), for clips as phones and
// editors write them.
TEST_F(Cli, PackTakesTheFrameOneTheStoreGives) {
  struct Case {
    std::string name;
    test::ClipRecipe recipe;
  };
  const auto recipe = [](int bFrames, int editStart, std::optional<double> rotation) {
    test::ClipRecipe made;
    made.frames = 40;
    made.width = 320;
    made.height = 180;
    made.gop = 30;
    made.bFrames = bFrames;
    made.editStart = editStart;
    made.rotation = rotation;
    return made;
  };
  const std::vector<Case> cases = {
      {"b-frames.mp4", recipe(3, 0, std::nullopt)},
      {"trimmed.mp4", recipe(2, 7, std::nullopt)},
      {"portrait.mp4", recipe(2, 0, -90)},
  };
  for (const Case& c : cases) {
    const std::string clip = Path(c.name);
    ASSERT_TRUE(test::WriteClip(clip, c.recipe)) << c.name;
    const std::string shown = Path(c.name + ".png");
    ASSERT_EQ(Cmd("frame " + clip + " 1 " + shown).status, 0) << c.name;
    ASSERT_EQ(Cmd("pack " + Path(c.name + ".qml") + " " + clip).status, 0) << c.name;
    ASSERT_EQ(Cmd("pack " + Path(c.name + ".png.qml") + " " + shown).status, 0) << c.name;
    EXPECT_TRUE(Slurp(Path(c.name + ".qml")) == Slurp(Path(c.name + ".png.qml"))) << c.name;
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
      {"pack " + Path("a.qma") + " " + Path("text.png"), 2, "not a picture"},
      {"pack " + Path("a.qma") + " " + white + " --dither floyd", 2, "--dither"},
      {"pack " + Path("a.qma") + " " + white + " --scale bicubic", 2, "--scale"},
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
