/*
 * Runs the `make` command on pictures and clips written into the test's directory, then reads the
 * device file it produced back into plain dot levels and colour codes. Refused arguments are
 * judged by exit status and error text. Accepted runs are judged by those levels, held against
 * fixed values, a second run with the areas spelled out, or frames generated and reduced in this
 * process from the same inputs. That last comparison repeats the order of the reduction, because a
 * steady frame depends on the one before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/AreaGeometry.h"
#include "core/Cfilectl.h"
#include "core/PanelProfile.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/Motion.h"
#include "edit/ApplyEffect.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/InputStoreFrames.h"
#include "input/Picmcut.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// The dot levels of each frame of a device file, read back as the program
// reads it, with the colour code of each record.
struct DeviceFile {
  DeviceFileStatus status = kDeviceFileOk;
  // One inner list for each frame, in file order. Width and height are not kept, so a comparison
  // sees the dots and their number but not the shape of the frame.
  std::vector<std::vector<std::uint8_t>> levels;
  std::vector<std::uint8_t> codes;
};

// Goes row by row from the top, so the dot at (x, y) lands at y * width + x. Expected frames pass
// through here as well, which keeps both sides of a comparison in the same order.
std::vector<std::uint8_t> Levels(const Raster& frame) {
  std::vector<std::uint8_t> levels;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) levels.push_back(frame.IndexAt(x, y));
  }
  return levels;
}

// Does not assert by itself: a failed load shows in `status`, so a test has to check that or the
// number of frames before it trusts the levels.
DeviceFile ReadDeviceFile(const std::string& file) {
  CustumFileControl control;
  control.SetFileName(file);
  TLead frames;
  TLead scratch;
  DeviceFile read;
  read.status = control.LoadFrames(frames, scratch);
  for (int i = 0; i < frames.BitmapListCount(); ++i) {
    read.levels.push_back(Levels(frames.BitmapListItem(i)));
  }
  // The codes come from the control and not from the frame list, so the same object that loaded
  // the file has to be asked, after the load.
  read.codes = control.FrameCodes();
  return read;
}

// 24-bit DIB bytes of a picture: bottom-up rows of blue, green, red (widths
// that are a multiple of 4 need no row padding).
std::vector<std::uint8_t> Dib(const Raster& picture) {
  std::vector<std::uint8_t> bytes;
  // Rows are joined with no filler between them: 64 pixels give 192 bytes, a multiple of 4. A
  // width of 5 would give 15 bytes and need one more, which this loop does not add.
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb c = picture.At(x, y);
      bytes.insert(bytes.end(), {c.b, c.g, c.r});
    }
  }
  return bytes;
}

class Make : public Cli {
 protected:
  // Uses EXPECT because a function that returns a value cannot hold a gtest ASSERT; a failed write
  // is recorded and the path is returned all the same.
  std::string BusyPng(const std::string& name, int width, int height, unsigned seed) {
    const auto file = dir_ / name;
    EXPECT_TRUE(WritePng(test::BusyPicture(width, height, 0, 255, seed), file));
    return file.string();
  }

  // An uncompressed AVI of `frames` busy 64 x 48 frames, each its own.
  std::string BusyAvi(const std::string& name, int frames) {
    test::AviStreamLayout stream;
    for (int i = 0; i < frames; ++i) {
      // Seeds from 100 up stay clear of the small ones the still pictures use, so a frame taken
      // from the wrong input does not match by chance.
      stream.frames.push_back(Dib(test::BusyPicture(64, 48, 0, 255, 100 + i)));
    }
    return Bytes(name, test::MakeAvi({.streams = {stream}, .width = 64, .height = 48}).bytes);
  }

  std::string BusyBmp(const std::string& name, int width, int height, unsigned seed) {
    const Raster picture = test::BusyPicture(width, height, 0, 255, seed);
    test::BmpLayout layout{.width = width, .height = height};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Rgb c = picture.At(x, y);
        // Packs a pixel as red, green, blue from the high byte down: (1, 2, 3) becomes 0x010203.
        // Unlike in `Dib`, the rows are listed from the top.
        layout.pixels.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
      }
    }
    return Bytes(name, test::MakeBmp(layout));
  }
};

// Each row is one command line with the status and a piece of the message it must give. A missing
// file and a frame number outside the inputs give 7, an unusable output name and a folder as input
// give 1, the other rows 2.
TEST_F(Make, ReportsWrongArgumentsAndInputs) {
  const std::string png = BusyPng("in.png", 320, 108, 1);
  std::ofstream(Path("text.png")) << "not a picture";
  std::filesystem::create_directory(dir_ / "folder.png");
  const std::string out = Path("out.qma");
  struct Case {
    std::string args;
    int status;
    std::string cause;
  };
  // Limits are tried one step outside: 0 and 91 frames around 1 to 90, seed 4294967296 just above
  // 32 bits, code 64 just above the 63 written by default. On the 320 x 108 picture, 300 + 21
  // reaches column 321 and 100 + 9 reaches row 109.
  const std::vector<Case> cases = {
      {out, 2, "at least one input file"},
      {out + " " + png + " --frames 0", 2, "--frames takes a number from 1 to 90"},
      {out + " " + png + " --frames 91", 2, "--frames"},
      {out + " " + png + " --frames ten", 2, "--frames"},
      {out + " " + png + " --frames", 2, "--frames needs a value"},
      {out + " " + png + " --method spiral", 2, "--method takes move, dissolve"},
      {out + " " + png + " --start 1,2,3", 2, "--start takes X,Y,W,H"},
      {out + " " + png + " --start 1,2,3,4,5", 2, "--start"},
      {out + " " + png + " --start 0,0,0,5", 2, "--start"},
      {out + " " + png + " --start -1,0,5,5", 2, "--start"},
      {out + " " + png + " --start 0,0,5,5@", 2, "--start"},
      {out + " " + png + " --end 0,0,5,5@0", 2, "--end takes X,Y,W,H"},
      {out + " " + png + " --seed -1", 2, "--seed"},
      {out + " " + png + " --seed 4294967296", 2, "--seed"},
      {out + " " + png + " --code 64", 2, "--code"},
      {out + " " + png + " --dither floyd", 2, "--dither"},
      {out + " " + png + " --effect 7", 2, "--effect"},
      {out + " " + png + " --loop", 2, "unknown option --loop"},
      {Path("one.qml") + " " + png, 2, "a .qml file holds one frame"},
      {out + " " + png + " --start 300,0,21,10", 2,
       "--start 300,0,21,10 reaches beyond the 320x108 picture of frame 1"},
      {out + " " + png + " --end 0,100,10,9", 2, "--end 0,100,10,9 reaches beyond"},
      {out + " " + png + " --end 0,0,10,10@2", 7, "--end: the inputs have frames 1 to 1"},
      {Path("out.txt") + " " + png, 1, ".qml or .qma"},
      {out + " " + png + " " + Path("missing.png"), 7, "does not exist"},
      {out + " " + png + " " + Path("text.png"), 2, "not a picture"},
      {out + " " + Path("folder.png"), 1, "not a regular file"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd("make " + c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    // Looks for the cause anywhere in the error text, so a row that gives only an option's name
    // asks no more than that the message mentions it.
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(Path("one.qml")));
}

// Without areas the start area is the largest of the panel view's
// proportions (203 x 55) centred in frame 1, the end area the same in the
// last frame: on 320 x 108 that is 320 x 86 at (0, 11), on 400 x 100 it is
// 369 x 100 at (15, 0).
TEST_F(Make, DefaultAreasAreCentredInTheFirstAndLastFrames) {
  // The sizes follow from rounding down: 320 * 55 / 203 is 86.7, so 86 rows with (108 - 86) / 2 =
  // 11 above them; 100 * 203 / 55 is 369.1, so 369 columns with 31 / 2 = 15 to the left.
  const std::string first = BusyPng("first.png", 320, 108, 1);
  // Shaped unlike the other two, so an area taken from this frame by mistake would differ: it
  // would be 200 x 54 at (0, 73).
  const std::string middle = BusyPng("middle.png", 200, 200, 2);
  const std::string last = BusyPng("last.png", 400, 100, 3);
  const std::string inputs = " " + first + " " + middle + " " + last;
  const CliRun made = Cmd("make " + Path("default.qma") + inputs);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "30 frames written to " + Path("default.qma") + "\n");
  // Frame numbers count through all inputs, and each still is one frame, so @3 is the last
  // picture.
  ASSERT_EQ(
      Cmd("make " + Path("given.qma") + inputs + " --start 0,11,320,86@1 --end 15,0,369,100@3")
          .status,
      0);
  const DeviceFile defaults = ReadDeviceFile(Path("default.qma"));
  ASSERT_EQ(defaults.status, kDeviceFileOk);
  EXPECT_EQ(defaults.levels.size(), 30u);
  EXPECT_EQ(defaults.levels, ReadDeviceFile(Path("given.qma")).levels);
  // An area a row higher is another animation: the comparison can fail.
  ASSERT_EQ(Cmd("make " + Path("moved.qma") + inputs + " --start 0,10,320,86").status, 0);
  EXPECT_NE(defaults.levels, ReadDeviceFile(Path("moved.qma")).levels);
}

TEST_F(Make, WritesAStillPictureOfOneFrame) {
  const std::string png = BusyPng("in.png", 320, 108, 1);
  // `--frames 1` is needed here, as a .qml holds one frame and the default is 30. Code 12 differs
  // from the default 63, so an ignored option would show.
  const CliRun run = Cmd("make " + Path("one.qml") + " " + png + " --frames 1 --code 12");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::filesystem::file_size(Path("one.qml")), 2169u);
  const DeviceFile read = ReadDeviceFile(Path("one.qml"));
  ASSERT_EQ(read.levels.size(), 1u);
  EXPECT_EQ(read.codes, (std::vector<std::uint8_t>{12}));
}

// The written frames are MakeFrames' frames for the same request over the
// same input run, each reduced with the dithering (after the effect, when
// one is given), the copies as their originals.
TEST_F(Make, WritesTheGeneratedFramesReduced) {
  // Frames 1 (320 x 108), 2..13 (64 x 48) and 14 (96 x 80).
  const std::vector<std::string> inputs = {BusyPng("a.png", 320, 108, 1), BusyAvi("b.avi", 12),
                                           BusyBmp("c.bmp", 96, 80, 4)};
  std::string inputText;
  for (const std::string& input : inputs) inputText += " " + input;
  // Blank pictures that only lend their width and height to the areas below, in the order of the
  // inputs.
  const Raster sizes[] = {Raster(320, 108, 24), Raster(64, 48, 24), Raster(96, 80, 24)};

  // `frame` counts from 1 through the whole run of inputs. Both the option text and the in-process
  // request are made from this one value, so they cannot drift apart.
  struct AreaGiven {
    int x, y, width, height, frame;
  };
  // States each request twice, as command-line text in `options` and as values for the expected
  // frames, so a changed row must change in both. An option left out stands for its default:
  // Burkes, no effect, `kDissolveSeed`, code 63.
  struct Case {
    const char* name;
    std::string options;
    MakeChoice choice;
    int frames;
    AreaGiven start;
    AreaGiven end;
    Dither dither;
    Effect effect;
    int strength;
    std::uint32_t seed;
    int code;
  };
  // Starts with a space so that it can follow the option's name directly: {10, 5, 203, 55, 1}
  // gives " 10,5,203,55@1".
  const auto area = [](const AreaGiven& a) {
    return " " + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.width) +
           "," + std::to_string(a.height) + "@" + std::to_string(a.frame);
  };
  // The two steady rows use the same areas, once plain and once with an effect, because the
  // expected frames are reduced along a different path in each case.
  const std::vector<Case> cases = {
      {"move one way across all inputs",
       "--frames 12",
       {MakeMethod::kMovement, false},
       12,
       {10, 5, 203, 55, 1},
       {20, 30, 70, 40, 14},
       Dither::Burkes,
       Effect::kNone,
       0,
       kDissolveSeed,
       63},
      {"move there and back within the video",
       "--frames 9 --back --dither jjn",
       {MakeMethod::kMovement, true},
       9,
       {0, 0, 40, 11, 2},
       {24, 37, 40, 11, 13},
       Dither::Jjn,
       Effect::kNone,
       0,
       kDissolveSeed,
       63},
      {"dissolve with a seed",
       "--frames 8 --method dissolve --back --seed 7 --dither none",
       {MakeMethod::kDissolve, true},
       8,
       {0, 0, 320, 108, 1},
       {0, 0, 96, 80, 14},
       Dither::None,
       Effect::kNone,
       0,
       7,
       63},
      {"wipe down with an effect",
       "--frames 6 --method wipe-down --effect 2 --strength 300",
       {MakeMethod::kWipeDown, false},
       6,
       {5, 5, 100, 50, 1},
       {0, 10, 64, 30, 5},
       Dither::Burkes,
       Effect::kContrast,
       300,
       kDissolveSeed,
       63},
      {"there and back, steady",
       "--frames 9 --back --dither steady",
       {MakeMethod::kMovement, true},
       9,
       {0, 0, 40, 11, 2},
       {24, 37, 40, 11, 13},
       Dither::Steady,
       Effect::kNone,
       0,
       kDissolveSeed,
       63},
      {"there and back with an effect, steady",
       "--frames 7 --back --dither steady --effect 1 --strength 200",
       {MakeMethod::kMovement, true},
       7,
       {0, 0, 40, 11, 2},
       {24, 37, 40, 11, 13},
       Dither::Steady,
       Effect::kBrightness,
       200,
       kDissolveSeed,
       63},
      {"wipe right, ordered",
       "--frames 5 --method wipe-right --dither ordered --code 21",
       {MakeMethod::kWipeRight, false},
       5,
       {0, 0, 64, 48, 3},
       {1, 2, 90, 70, 14},
       Dither::Ordered,
       Effect::kNone,
       0,
       kDissolveSeed,
       21},
  };
  const PanelProfile panel;
  for (const Case& c : cases) {
    // The case names hold spaces, and one a comma, so the output path is quoted in the command
    // line.
    const std::string out = Path(std::string(c.name) + ".qma");
    const CliRun run = Cmd("make \"" + out + "\"" + inputText + " " + c.options + " --start" +
                           area(c.start) + " --end" + area(c.end));
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const DeviceFile written = ReadDeviceFile(out);
    ASSERT_EQ(written.status, kDeviceFileOk) << c.name;

    // The expected frames come from the same files through the program's own decoder and store.
    // Each of these objects is built on the one before, so the order of the declarations matters.
    DefaultFrameSource decoder;
    TFrameControl store(decoder);
    for (const std::string& input : inputs) ASSERT_EQ(store.InsertAfter(input, 100), kInputOk);
    InputStoreFrames frames(store);
    const auto crop = [&](const AreaGiven& a) {
      const Raster& size = sizes[a.frame == 1 ? 0 : a.frame == 14 ? 2 : 1];
      CropArea cropped;
      cropped.Left = a.x;
      cropped.Top = a.y;
      // Right and bottom are the left and top plus the size: x 10 and width 203 give 213, one past
      // the last column of the area.
      cropped.Right = a.x + a.width;
      cropped.Bottom = a.y + a.height;
      cropped.frameNumber = a.frame;
      cropped.pictureWidth = size.Width();
      cropped.pictureHeight = size.Height();
      return cropped;
    };
    MakeRequest request;
    request.start = crop(c.start);
    request.end = crop(c.end);
    // Counts the finished animation, the way back included: 9 with `--back` means 9 frames in all,
    // as the size check below requires.
    request.frames = c.frames;
    request.choice = c.choice;
    request.width = panel.Width;
    request.height = panel.Height;
    request.seed = c.seed;
    const std::vector<MadeFrame> made = MakeFrames(request, frames);
    ASSERT_EQ(made.size(), static_cast<std::size_t>(c.frames)) << c.name;
    // Steady dithering reduces each frame against the one before, moved as
    // the generation says; an effect reduces all frames afresh in order,
    // copies too, each moved by the shift estimated from the frames.
    const bool effectGiven = c.options.find("--effect") != std::string::npos;
    std::vector<Raster> reduced;
    std::vector<std::vector<std::uint8_t>> expected;
    GreyPlane valuesBefore;
    for (std::size_t i = 0; i < made.size(); ++i) {
      // `copyOf` is a distance back, with 0 for a frame of its own: frame index 6 with a distance
      // of 4 repeats index 2. The original lies earlier, so it has already been reduced.
      const std::size_t original =
          made[i].copyOf > 0 ? i - static_cast<std::size_t>(made[i].copyOf) : i;
      // Without an effect a copy takes over its original's dots unchanged. With one it is reduced
      // again, since its result depends on the frame now before it and not on the one before its
      // original.
      if (original != i && !effectGiven) {
        reduced.push_back(reduced[original]);
      } else {
        const Raster picture = ApplyEffect(made[original].picture, c.effect, c.strength);
        const GreyPlane values = ValuesOf(picture);
        // An empty motion means that the frame has no usable predecessor. Without an effect the
        // generated motion is taken as it is; with one the first frame gets a zero motion and
        // later ones an estimate from the grey values after the effect.
        const std::optional<Motion> motion =
            !effectGiven ? made[i].motion
            : i == 0     ? Motion()
                         : EstimateMotion(valuesBefore, values, picture.Width(), picture.Height());
        // An empty raster in place of the previous frame means there is nothing to hold on to. The
        // check for an empty list also keeps `back()` from being called on the first frame.
        reduced.push_back(ReduceToDeviceLevels(
            picture, c.dither, motion && !reduced.empty() ? reduced.back() : Raster(),
            motion.value_or(Motion())));
        // Only the estimate reads this. With an effect no frame takes the copying branch, so it
        // holds the values of the frame directly before.
        valuesBefore = values;
      }
      expected.push_back(Levels(reduced.back()));
    }
    EXPECT_EQ(written.levels, expected) << c.name;
    // The one code given, or the default, must stand in every record, copies included.
    EXPECT_EQ(written.codes, std::vector<std::uint8_t>(made.size(), c.code)) << c.name;
  }
}

// A video FFmpeg reads makes an animation that follows the whole clip.
TEST_F(Make, FollowsAVideoTheEngineReads) {
  const std::string mkv = Media("clip.mkv", {.frames = 40, .width = 96, .height = 64});
  // `Media` returns an empty path when the encoder is not there; the test is then skipped and does
  // not fail.
  if (mkv.empty()) GTEST_SKIP() << "no ffv1 encoder";
  const CliRun run = Cmd("make " + Path("clip.qma") + " " + mkv + " --dither none");
  ASSERT_EQ(run.status, 0) << run.err;
  const DeviceFile written = ReadDeviceFile(Path("clip.qma"));
  ASSERT_EQ(written.levels.size(), 30u);
  // Each frame is flat: painted frame i is a grey of 10 + 4i, so the levels
  // rise from 0 (frame 1, grey 10) to 2 (frame 40, grey 166).
  const auto level = [](const std::vector<std::uint8_t>& frame) { return frame.front(); };
  EXPECT_EQ(level(written.levels.front()), 0);
  EXPECT_EQ(level(written.levels.back()), 2);
  // Neighbours may be equal, as 30 frames share a few levels; they must not fall. Together with
  // the two ends checked above, this shows that the clip is followed forwards to its last frame.
  for (std::size_t i = 1; i < written.levels.size(); ++i) {
    EXPECT_LE(level(written.levels[i - 1]), level(written.levels[i])) << i;
  }
}

// A still scene with sensor noise as a camera writes it (Motion JPEG, 4:2:0,
// in an AVI): Burkes' dots shimmer from frame to frame, steady ones hold.
TEST_F(Make, SteadyDitheringHoldsTheDotsOfANoisyStillClip) {
  test::MediaRecipe recipe;
  recipe.muxer = "avi";
  recipe.encoder = "mjpeg";
  recipe.frames = 20;
  recipe.width = 320;
  recipe.height = 108;
  recipe.yuv420 = true;
  const std::filesystem::path clip = dir_ / "still.avi";
  // The frame index seeds the noise, so the scene stays the same while each frame carries
  // different noise.
  ASSERT_TRUE(test::WriteMedia(
      clip, recipe, [](int i) { return test::NoisyStill(320, 108, static_cast<unsigned>(i)); }));
  // Counts the dots that differ from the frame before, summed over all neighbouring pairs: 20
  // frames make 19 pairs.
  const auto changed = [&](const std::string& dither) {
    const std::string out = Path(dither + ".qma");
    const CliRun run = Cmd("make " + out + " " + clip.string() + " --frames 20 --dither " + dither);
    EXPECT_EQ(run.status, 0) << run.err;
    const DeviceFile written = ReadDeviceFile(out);
    EXPECT_EQ(written.levels.size(), 20u) << dither;
    int dots = 0;
    for (std::size_t i = 1; i < written.levels.size(); ++i) {
      for (std::size_t p = 0; p < written.levels[i].size(); ++p) {
        dots += written.levels[i][p] != written.levels[i - 1][p] ? 1 : 0;
      }
    }
    return dots;
  };
  const int burkes = changed("burkes");
  // 19 pairs of 160 * 54 dots are 164160, so more than a tenth, 16416, must change. This shows
  // that the noise is strong enough for the next comparison to mean something.
  EXPECT_GT(burkes, 19 * 160 * 54 / 10);
  // Multiplying instead of dividing keeps the bound exact in whole numbers: with 20000 changes for
  // Burkes, steady may have 1999 but not 2000.
  EXPECT_LT(changed("steady") * 10, burkes);
}

}  // namespace
}  // namespace dw
