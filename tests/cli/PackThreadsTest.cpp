// Pack reads its pictures on every core the process may use: what it writes,
// or the failure it reports, is what it gives on a single core.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/CliFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// One core for the whole process: pack then reads one picture after another.
const std::string kOneCore = "taskset -c 0";

class PackThreads : public Cli {
 protected:
  // Photos as cameras and libjpeg write them and a frame of video, of sizes
  // so different that the small ones are read while the first large one is.
  std::string Pictures() {
    std::string names;
    for (int i = 0; i < 8; ++i) {
      const int width = i % 2 == 0 ? 1600 - 150 * i : 96 + 40 * i;
      const int height = width * 3 / 4;
      const Raster still = test::NoisyStill(width, height, static_cast<unsigned>(i));
      std::string name = "photo" + std::to_string(i) + ".jpg";
      if (i % 3 == 0) {
        EXPECT_TRUE(test::WriteMedia(dir_ / name,
                                     {.muxer = nullptr,
                                      .encoder = "mjpeg",
                                      .width = width,
                                      .height = height,
                                      .yuv420 = true},
                                     [&](int) { return still; }))
            << name;
      } else {
        Bytes(name, test::MakeJpeg(still, i % 3 == 1 ? test::JpegKind::Baseline
                                                     : test::JpegKind::Progressive));
      }
      names += " " + Path(name);
    }
    test::MediaRecipe clip{.frames = 3, .width = 640, .height = 360};
    names += " " + Media("clip.mkv", clip);
    return names;
  }
};

TEST_F(PackThreads, EveryCoreWritesWhatOneCoreWrites) {
  if (!test::EncoderAvailable("mjpeg") || !test::EncoderAvailable("ffv1")) {
    GTEST_SKIP() << "no mjpeg or ffv1 encoder";
  }
  const std::string pictures = Pictures();
  const std::vector<std::string> options = {
      "--dither burkes",
      "--dither jjn",
      "--dither none",
      "--dither ordered",
      // Each picture reduced against the device frame before it.
      "--dither steady",
      "--dither steady --effect 6",
      "--dither burkes --effect 2 --strength 400 --code 12",
  };
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string all = Path("all" + std::to_string(i) + ".qma");
    const std::string one = Path("one" + std::to_string(i) + ".qma");
    const CliRun threads = Cmd("pack " + all + pictures + " " + options[i]);
    ASSERT_EQ(threads.status, 0) << options[i] << ": " << threads.err;
    const CliRun single = CmdAfter(kOneCore, "pack " + one + pictures + " " + options[i]);
    ASSERT_EQ(single.status, 0) << options[i] << ": " << single.err;
    EXPECT_EQ(threads.out.substr(0, 2), "9 ") << options[i];
    EXPECT_TRUE(Slurp(all) == Slurp(one)) << options[i] << ": the files differ";
  }
}

// Photos that fit in memory one at a time but not all at once: those that
// fail beside the others are read again alone, and the file is the one a
// single core writes.
TEST_F(PackThreads, PicturesThatDoNotFitBesideEachOtherAreReadAlone) {
  const std::vector<std::uint8_t> photo =
      test::MakeJpeg(test::NoisyStill(4000, 3000, 1), test::JpegKind::Baseline, 90);
  std::string pictures;
  for (int i = 0; i < 12; ++i) pictures += " " + Bytes("photo" + std::to_string(i) + ".jpg", photo);
  const CliRun single = CmdAfter(kOneCore, "pack " + Path("one.qma") + pictures);
  ASSERT_EQ(single.status, 0) << single.err;
  // 1 GB of address space: the program, its threads and a few photos of
  // 36 MB, but not one a core of many.
  const CliRun limited = CmdAfter("ulimit -v 1000000;", "pack " + Path("all.qma") + pictures);
  ASSERT_EQ(limited.status, 0) << limited.err;
  EXPECT_TRUE(Slurp(Path("all.qma")) == Slurp(Path("one.qma"))) << "the files differ";
}

// The first picture in the order given that fails is the one reported, even
// when a later one fails sooner, and nothing is written.
TEST_F(PackThreads, TheFirstFailingPictureInTheOrderIsReported) {
  if (!test::EncoderAvailable("png")) GTEST_SKIP() << "no png encoder";
  const Raster large = test::NoisyStill(2400, 1800, 1);
  const std::string slow = Bytes("slow.jpg", test::MakeJpeg(large, test::JpegKind::Progressive));
  // A large PNG damaged near its end: found only once most of it is decoded.
  const std::string damaged = Path("damaged.png");
  ASSERT_TRUE(test::WriteMedia(damaged,
                               {.muxer = nullptr, .encoder = "png", .width = 2400, .height = 1800},
                               [&](int) { return large; }));
  std::string bytes = Slurp(damaged);
  for (std::size_t i = bytes.size() - 5000; i < bytes.size() - 4000; ++i) bytes[i] ^= 0x5A;
  Bytes("damaged.png", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const std::string small = Picture("small.png", 16, 16, {200, 100, 0});
  std::ofstream(Path("text.png")) << "not a picture";
  const std::string text = Path("text.png");
  const std::string missing = Path("missing.png");
  struct Case {
    std::string pictures;
    int status;
    std::string named;
    std::string cause;
  };
  const std::string kDamaged = "the picture or video is damaged or cut short";
  const std::vector<Case> cases = {
      {damaged + " " + small + " " + text + " " + missing, 3, damaged, kDamaged},
      {slow + " " + damaged + " " + missing, 3, damaged, kDamaged},
      {slow + " " + slow + " " + text + " " + small + " " + missing, 2, text,
       "not a picture or video file"},
      {slow + " " + missing + " " + small + " " + text, 7, missing, "the file does not exist"},
  };
  for (const Case& c : cases) {
    for (const std::string& setup : {std::string(), kOneCore}) {
      const CliRun run = CmdAfter(setup, "pack " + Path("out.qma") + " " + c.pictures);
      EXPECT_EQ(run.status, c.status) << c.pictures << " " << setup;
      EXPECT_EQ(run.err, "dotwright-cli: " + c.named + ": " + c.cause + "\n")
          << c.pictures << " " << setup;
      EXPECT_FALSE(std::filesystem::exists(Path("out.qma"))) << c.pictures << " " << setup;
    }
  }
}

}  // namespace
}  // namespace dw
