#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Cfilectl.h"
#include "core/engine/TLead.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/PngReader.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/AviFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

using ByteList = std::vector<std::uint8_t>;

const std::filesystem::path kData(DOTWRIGHT_BUILD_DATA_DIR);

// The frames of the file's video that ffprobe decodes; -1 when it cannot tell.
int FramesFfprobeDecodes(const std::string& file) {
  const std::string line =
      "ffprobe -v quiet -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
      "-of default=noprint_wrappers=1:nokey=1 '" +
      file + "'";
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return -1;
  int frames = -1;
  if (std::fscanf(pipe, "%d", &frames) != 1) frames = -1;
  pclose(pipe);
  return frames;
}

ByteList Cut(ByteList bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

class Messages : public Cli {
 protected:
  ByteList FileBytes(const std::string& file) {
    const std::string text = Slurp(file);
    return {text.begin(), text.end()};
  }

  // One device frame record of `width` x `height` dots, as a .qml holds it.
  ByteList Record(int width, int height) {
    Raster frame(width, height, 2);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) frame.SetIndex(x, y, static_cast<std::uint8_t>((x + y) % 4));
    }
    TLead list;
    list.InsertBitmapListItem(-1, frame);
    CustumFileControl control;
    control.SetFileName(Path("record.qml"));
    EXPECT_EQ(control.SaveFrames(list), kDeviceFileOk);
    return FileBytes(Path("record.qml"));
  }

  // An animation file of the records, in order.
  std::string Animation(const std::string& name, const std::vector<ByteList>& records) {
    ByteList bytes = {'q', 'a', static_cast<std::uint8_t>(records.size() >> 8),
                      static_cast<std::uint8_t>(records.size())};
    for (const ByteList& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
    return Bytes(name, bytes);
  }
};

// A GIF cut inside a frame, as a download that broke off leaves it: the
// count is of the frames that decode, so the default end area lies on the
// last whole one.
TEST_F(Messages, AGifCutInsideAFrameCountsTheFramesThatDecode) {
  const std::string whole = Media("whole.gif", {.muxer = "gif", .encoder = "gif", .frames = 5});
  if (whole.empty()) GTEST_SKIP() << "no gif encoder";
  const ByteList bytes = FileBytes(whole);
  ASSERT_EQ(FramesFfprobeDecodes(whole), 5);
  for (const std::size_t cut : {std::size_t{30}, bytes.size() / 4}) {
    const std::string name = "cut" + std::to_string(cut) + ".gif";
    const std::string file = Bytes(name, Cut(bytes, bytes.size() - cut));
    const int decoded = FramesFfprobeDecodes(file);
    ASSERT_GT(decoded, 0) << name;
    ASSERT_LT(decoded, 5) << name;
    const CliRun probe = Cmd("probe " + file);
    ASSERT_EQ(probe.status, 0) << name << ": " << probe.err;
    EXPECT_NE(probe.out.find("frames: " + std::to_string(decoded) + "\n"), std::string::npos)
        << name << ": " << probe.out;
    const CliRun make = Cmd("make " + Path(name + ".qma") + " " + file + " --frames 4");
    EXPECT_EQ(make.status, 0) << name << ": " << make.err;
  }
}

// An MP4 cut in the middle of its frames keeps the index of all of them: a
// frame past the cut names where the damage starts, counted in that file.
TEST_F(Messages, AFramePastTheCutNamesWhereTheDamageStarts) {
  if (!test::EncoderAvailable("mpeg4")) GTEST_SKIP() << "no mpeg4 encoder";
  const std::string whole = Media("whole.mp4", {.muxer = "mp4",
                                                .encoder = "mpeg4",
                                                .frames = 150,
                                                .gop = 12,
                                                .muxerOptions = {{"movflags", "+faststart"}}});
  ASSERT_FALSE(whole.empty());
  const ByteList bytes = FileBytes(whole);
  const std::string cut = Bytes("cut.mp4", Cut(bytes, bytes.size() / 2));
  const int decoded = FramesFfprobeDecodes(cut);
  ASSERT_GT(decoded, 10);
  ASSERT_LT(decoded, 140);
  const std::string damage =
      "the file is damaged or cut short from its frame " + std::to_string(decoded + 1) + " on";
  const std::string still = Picture("still.png", 48, 32, {10, 10, 10});
  struct Case {
    std::string args;
    std::string said;
  };
  const Case cases[] = {
      {"frame " + cut + " 140 " + Path("out.png"),
       cut + ": frame 140 could not be decoded: " + damage},
      {"make " + Path("out.qma") + " " + cut,
       cut + ": --end frame 150 could not be decoded: " + damage},
      // The run's frame 141 is the cut file's 140.
      {"make " + Path("out.qma") + " " + still + " " + cut + " --end 0,0,8,8@141",
       cut + ": --end frame 141 could not be decoded: " + damage},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd(c.args);
    EXPECT_EQ(run.status, 7) << c.args;
    EXPECT_EQ(run.err, "dotwright-cli: " + c.said + "\n") << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
  EXPECT_FALSE(std::filesystem::exists(Path("out.qma")));
}

// The files the window's add refuses, each with the cause and the status
// number the window's box gives, through every command that reads inputs.
TEST_F(Messages, RefusedInputsNameTheCauseWithTheWindowsStatus) {
  const ByteList photo = test::MakeJpeg(test::BusyPicture(64, 48), test::JpegKind::Baseline);
  test::BmpLayout huge{.width = 20000, .height = 1, .bits = 24};
  huge.pixels.assign(20000, 0x808080);
  test::BmpLayout jpegInBmp{.width = 2, .height = 1, .bits = 24, .compression = 4};
  jpegInBmp.pixels.assign(2, 0);
  test::AviStreamLayout unknownCodec = test::VideoStream(2);
  unknownCodec.handler = "ZZZZ";
  unknownCodec.compression = 0x5A5A5A5A;  // "ZZZZ"
  std::filesystem::create_directory(dir_ / "folder.png");
  std::filesystem::create_symlink("loop.png", dir_ / "loop.png");
  struct Case {
    std::string file;
    int status;
    std::string cause;
  };
  const Case cases[] = {
      {Bytes("text.png", {'t', 'o', ' ', 'd', 'o', '\n'}), 2, "not a picture or video file"},
      {Bytes("text.mkv", {'t', 'o', ' ', 'd', 'o', '\n'}), 2, "not a picture or video file"},
      {Bytes("cut.jpg", Cut(photo, 200)), 3, "the picture or video is damaged or cut short"},
      {Bytes("huge.bmp", test::MakeBmp(huge)), 4, "the picture or file is too large"},
      {Bytes("jpeg-in.bmp", test::MakeBmp(jpegInBmp)), 5,
       "no decoder for this kind of picture or video"},
      {Bytes("unknown.avi", test::MakeAvi({.streams = {unknownCodec}}).bytes), 5,
       "no decoder for this kind of picture or video"},
      {Path("folder.png"), 1, "it is not a regular file"},
      {Path("loop.png"), 1, "its name leads to a loop of symbolic links"},
  };
  const std::string out = Path("out.qma");
  for (const Case& c : cases) {
    for (const std::string& args : {"probe " + c.file, "frame " + c.file + " 1 " + Path("out.png"),
                                    "pack " + out + " " + c.file, "make " + out + " " + c.file}) {
      const CliRun run = Cmd(args);
      EXPECT_EQ(run.status, c.status) << args;
      EXPECT_EQ(run.err, "dotwright-cli: " + c.file + ": " + c.cause + "\n") << args;
    }
  }
  // A file that is not there: pack and make keep their status 7 for it.
  const std::string missing = Path("missing.png");
  struct Missing {
    std::string args;
    int status;
  };
  const Missing absent[] = {{"probe " + missing, 1},
                            {"frame " + missing + " 1 " + Path("out.png"), 1},
                            {"pack " + out + " " + missing, 7},
                            {"make " + out + " " + missing, 7}};
  for (const Missing& m : absent) {
    const CliRun run = Cmd(m.args);
    EXPECT_EQ(run.status, m.status) << m.args;
    EXPECT_EQ(run.err, "dotwright-cli: " + missing + ": the file does not exist\n") << m.args;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Standard error holds the program's own lines and nothing of its
// libraries'.
TEST_F(Messages, StandardErrorHoldsOnlyTheProgramsOwnLines) {
  const Raster noise = test::NoisyStill(320, 108, 1);
  ASSERT_TRUE(WritePng(noise, dir_ / "noise.png"));
  const std::string out = Path("out.png");
  // A PNG larger than the file-size limit: libpng's write fails.
  const CliRun limited = CmdAfter("ulimit -f 8;", "frame " + Path("noise.png") + " 1 " + out);
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.err.find("libpng"), std::string::npos) << limited.err;
  EXPECT_EQ(limited.err.rfind("dotwright-cli: " + out + ": ", 0), 0u) << limited.err;
  EXPECT_EQ(limited.err.find('\n'), limited.err.size() - 1) << limited.err;

  // Qt's offscreen platform warns of a missing runtime folder.
  const CliRun text = CmdAfter("env -u XDG_RUNTIME_DIR", "text " + Path("t.qml") + " --text A");
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
}

// A panel definition may place the dot panel's view as large as a picture
// may be: the view scaled to 16000 x 5904 pixels takes 283 MB, more than
// is left under a limit on the address space.
TEST_F(Messages, OutOfMemoryIsSaidOnce) {
  const std::string animation = Animation("two.qma", {Record(160, 54), Record(160, 54)});
  Picture("panel.png", 300, 200, {40, 80, 120});
  std::string definition = Slurp(kData / "Panel.pnl");
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"PanelFile", "panel.png"},
                                   {"ViewRight", "16044"},
                                   {"ViewBottom", "6000"}}) {
    const std::size_t at = definition.find(key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    definition.replace(at, definition.find('\n', at) - at, key + "=" + value);
  }
  std::ofstream(Path("wide.pnl")) << definition;
  const std::string args =
      "preview " + animation + " " + Path("out.png") + " --pnl " + Path("wide.pnl");
  const CliRun run = CmdAfter("ulimit -v 400000;", args);
  EXPECT_EQ(run.status, 21);
  EXPECT_EQ(run.err, "dotwright-cli: out of memory\n");
  // Without the limit the same preview is written.
  EXPECT_EQ(Cmd(args).status, 0);
}

// A device file that cannot be loaded says why, with the load's status 7.
TEST_F(Messages, UnloadableDeviceFilesSayWhy) {
  const std::string animation = Animation("two.qma", {Record(160, 54), Record(160, 54)});
  std::filesystem::create_directory(dir_ / "folder.qma");
  std::filesystem::create_symlink("loop.qma", dir_ / "loop.qma");
  // Opens, but no read of it succeeds, for root as well.
  std::filesystem::create_symlink("/proc/self/mem", dir_ / "unreadable.qma");
  struct Case {
    std::string file;
    std::string cause;
  };
  const Case cases[] = {
      {Path("missing.qma"), "the file does not exist"},
      {Path("loop.qma"), "its name leads to a loop of symbolic links"},
      {Path("folder.qma"), "it is not a regular file"},
      {Path("unreadable.qma"), "the file cannot be read"},
      {Bytes("wrong.qma", {'x', 'a', 0, 2}), "it is not a device animation file"},
      {Bytes("short.qma", {'q', 'a'}), "it is not a device animation file"},
      {Bytes("none.qma", {'q', 'a', 0, 0}), "the animation holds no frame"},
  };
  for (const Case& c : cases) {
    for (const std::string& args : {"info " + c.file, "export " + c.file + " " + Path("frames"),
                                    "preview " + c.file + " " + Path("out.gif"),
                                    "text " + Path("out.qma") + " --text A --onto " + c.file}) {
      const CliRun run = Cmd(args);
      EXPECT_EQ(run.status, 7) << args;
      EXPECT_EQ(run.err.rfind("dotwright-cli: " + c.file + ": " + c.cause, 0), 0u)
          << args << ": " << run.err;
    }
  }
  EXPECT_EQ(Cmd("info " + animation).status, 0);
}

// Numbers with a fraction are refused, saying that whole ones are taken.
TEST_F(Messages, FractionsAreRefusedAsNoWholeNumber) {
  const std::string picture = Picture("p.png", 16, 16, {90, 90, 90});
  const std::string out = Path("out.qma");
  struct Case {
    std::string args;
    std::string problem;
  };
  const Case cases[] = {
      {"text " + out + " --text A --angle 359.9999999",
       "--angle takes whole degrees from 0 to 360"},
      {"text " + out + " --text A --size 10.5", "--size takes whole points from 6 to 36"},
      {"pack " + out + " " + picture + " --effect 1 --strength 0.5",
       "--strength takes a whole number from -1000 to 1000"},
      {"make " + out + " " + picture + " --effect 1 --strength 0.5",
       "--strength takes a whole number from -1000 to 1000"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Frames of different sizes go into one GIF, each on the largest frame's
// canvas at its top left, the rest dark, as the folder export writes them.
TEST_F(Messages, ExportLaysFramesOfDifferentSizesOnOneCanvas) {
  const std::string animation =
      Animation("mixed.qma", {Record(160, 54), Record(40, 20), Record(100, 60)});
  const CliRun gif = Cmd("export " + animation + " " + Path("mixed.gif"));
  ASSERT_EQ(gif.status, 0) << gif.err;
  ASSERT_EQ(Cmd("export " + animation + " " + Path("frames")).status, 0);
  TLead read;
  ASSERT_EQ(FfmpegLoad(read, Path("mixed.gif"), 1, 10), 0);
  ASSERT_EQ(read.BitmapListCount(), 3);
  for (int i = 0; i < 3; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03d.png", i + 1);
    const Raster bare = ReadPng(dir_ / "frames" / name).picture;
    const Raster& frame = read.BitmapListItem(i);
    ASSERT_EQ(frame.Width(), 160) << i;
    ASSERT_EQ(frame.Height(), 60) << i;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 160; ++x) {
        const bool inside = x < bare.Width() && y < bare.Height();
        const Rgb expected = inside ? bare.At(x, y) : Rgb{0, 0, 0};
        ASSERT_EQ(frame.At(x, y), expected) << "frame " << i << " at " << x << "," << y;
      }
    }
  }
}

// A picture named as the panel definition is no panel definition; the
// message does not send the user after a Panel.bmp beside it.
TEST_F(Messages, APictureGivenAsThePanelDefinitionIsNoPanelDefinition) {
  const std::string animation = Animation("one.qma", {Record(160, 54)});
  const std::string jpeg = Media("photo.jpg", {.muxer = nullptr, .encoder = "mjpeg"});
  if (jpeg.empty()) GTEST_SKIP() << "no mjpeg encoder";
  const std::string png = Picture("photo.png", 32, 16, {200, 100, 50});
  for (const std::string& picture : {jpeg, png}) {
    const CliRun run = Cmd("preview " + animation + " " + Path("out.gif") + " --pnl " + picture);
    EXPECT_EQ(run.status, 4) << picture;
    EXPECT_EQ(run.err.rfind("dotwright-cli: " + picture + ": the file is no panel definition", 0),
              0u)
        << run.err;
    EXPECT_EQ(run.err.find("Panel.bmp"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("out.gif")));
}

}  // namespace
}  // namespace dw
