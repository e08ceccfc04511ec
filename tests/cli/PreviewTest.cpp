/*
 * Checks what preview and export write by decoding the files again and comparing the pictures with
 * expected ones. Most tests pack moving ramps into a device file, run the command, cut the panel's
 * view out of the result and measure it against the bare frame enlarged to the same size. Those
 * bare frames come from export, so a preview is judged against the program's other output path.
 * Frame count, rate and size are read separately through ffprobe.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/engine/Resize.h"
#include "core/engine/TLead.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/PngReader.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/FifoWatch.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

const std::filesystem::path kData(DOTWRIGHT_BUILD_DATA_DIR);

// What ffprobe counts of the file's video: frames decoded, the frame rate
// and the size, "frames rate WxH".
std::string Probe(const std::string& file) {
  // Decoding is forced with -count_frames, as nb_read_frames is only known once the stream has
  // been read through. The path stands in single quotes for the shell, so it must not contain one
  // itself.
  const std::string line =
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=nb_read_frames,r_frame_rate,width,height -of "
      "default=noprint_wrappers=1:nokey=0 '" +
      file + "'";
  std::FILE* pipe = popen(line.c_str(), "r");
  // Without a pipe the result is an empty string, which equals none of the expected texts, so the
  // calling check fails.
  if (pipe == nullptr) return {};
  std::string fields[4];
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    const std::string text(buffer);
    const std::size_t eq = text.find('=');
    // Fields are picked by key and not by position, so the order in which ffprobe prints them does
    // not matter. Lines without an equals sign are passed over.
    if (eq == std::string::npos) continue;
    const std::string key = text.substr(0, eq);
    // For "width=400" and a newline, eq is 5 and the newline is at 9, so 9 - 5 - 1 = 3 characters
    // are taken.
    const std::string value = text.substr(eq + 1, text.find('\n') - eq - 1);
    if (key == "width") fields[0] = value;
    if (key == "height") fields[1] = value;
    if (key == "r_frame_rate") fields[2] = value;
    if (key == "nb_read_frames") fields[3] = value;
  }
  pclose(pipe);
  return fields[3] + " " + fields[2] + " " + fields[0] + "x" + fields[1];
}

// Every frame of the file as FFmpeg decodes it.
std::vector<Raster> Decoded(const std::string& file, int frames) {
  TLead lead;
  // A failed load does not end the test here. If nothing was decoded, callers that use at(0) throw
  // instead of reading past an empty vector.
  EXPECT_EQ(FfmpegLoad(lead, file, 1, frames), 0) << file;
  std::vector<Raster> pictures;
  for (int i = 0; i < lead.BitmapListCount(); ++i) pictures.push_back(lead.BitmapListItem(i));
  return pictures;
}

// The rectangle must lie wholly inside the picture, as nothing is clipped. The result is a 24-bit
// picture, ready to be compared with an enlarged frame.
Raster Region(const Raster& picture, int left, int top, int width, int height) {
  Raster cut(width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) cut.Set(x, y, picture.At(left + x, top + y));
  }
  return cut;
}

// Mean absolute difference over the channels of two pictures of one size.
double Distance(const Raster& a, const Raster& b) {
  // Only the size of the first picture is used, so the second must be at least as large.
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Rgb p = a.At(x, y);
      const Rgb q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  // Three channels a dot are averaged: equal pictures give 0, and black against white gives 255.
  return sum / (3.0 * a.Width() * a.Height());
}

class Preview : public Cli {
 protected:
  // An animation of `count` frames, each packed from a picture FFmpeg's PNG
  // encoder wrote: a ramp moved further along each time.
  std::string Animation(const std::string& name, int count, int code) {
    std::string pictures;
    for (int i = 0; i < count; ++i) {
      const std::string picture = "ramp" + std::to_string(i) + ".png";
      EXPECT_TRUE(test::WriteMedia(
          dir_ / picture, {.muxer = nullptr, .encoder = "png", .width = 320, .height = 108},
          [i](int) {
            return test::RgbPicture(320, 108, [i](int x, int y) {
              // Each frame is 60 levels further on, so the top left dot is 0, 60, 120 and 180 in
              // four frames. The remainder keeps the ramp within a byte, and the jump where it
              // wraps gives the frames clear edges.
              const auto v = static_cast<std::uint8_t>((x + y + 60 * i) % 256);
              return Rgb{v, v, v};
            });
          }));
      pictures += " " + Path(picture);
    }
    const CliRun pack = Cmd("pack " + Path(name) + pictures + " --code " + std::to_string(code));
    EXPECT_EQ(pack.status, 0) << pack.err;
    return Path(name);
  }

  // The bare frames that export writes, as FFmpeg decodes them.
  std::vector<Raster> Exported(const std::string& animation, int count) {
    // The folder name is fixed, so a second call in one test would export into the same folder.
    const CliRun run = Cmd("export " + animation + " " + Path("frames"));
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<Raster> frames;
    for (int i = 1; i <= count; ++i) {
      char name[32];
      // Numbering starts at 1 and is padded to three digits, so the first file is frame_001.png.
      std::snprintf(name, sizeof name, "frame_%03d.png", i);
      frames.push_back(Decoded((dir_ / "frames" / name).string(), 1).at(0));
    }
    return frames;
  }
};

TEST_F(Preview, AStillFrameLiesInThePanelPictureAsThePageShowsIt) {
  const std::string still = Animation("still.qma", 1, 48);
  const CliRun png = Cmd("preview " + still + " " + Path("still.png"));
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, "1 frame written to " + Path("still.png") + "\n");
  const Raster shown = ReadPng(dir_ / "still.png").picture;
  const Raster panel = Decoded((kData / "Panel.bmp").string(), 1).at(0);
  ASSERT_EQ(shown.Width(), panel.Width());
  ASSERT_EQ(shown.Height(), panel.Height());

  // The view: the bare frame enlarged dot by dot, uncompressed.
  const Raster bare = Exported(still, 1).at(0);
  // Equality is exact, so the expected view has to come from the same Resize at the same 203 x 55,
  // not from a scaler of FFmpeg's.
  EXPECT_EQ(Region(shown, 45, 97, 203, 55), Resize(bare, 203, 55));
  // The info area: the four red shades of code 48 only.
  const Raster info = Region(shown, 45, 60, 203, 37);
  // With 85 between the shades, red may be 0, 85, 170 or 255. The ASSERT stops at the first wrong
  // dot, which spares up to 7511 messages for an area of 203 x 37.
  for (int y = 0; y < info.Height(); ++y) {
    for (int x = 0; x < info.Width(); ++x) {
      const Rgb c = info.At(x, y);
      ASSERT_TRUE(c.g == 0 && c.b == 0 && c.r % 85 == 0) << x << "," << y;
    }
  }
  // Everything else is the panel picture.
  EXPECT_EQ(Region(shown, 0, 0, panel.Width(), 60), Region(panel, 0, 0, panel.Width(), 60));
  // The view starts at row 97 and is 55 rows high, so row 152 is the first one below it, and 68
  // more rows reach the bottom at 220.
  EXPECT_EQ(Region(shown, 0, 152, panel.Width(), 68), Region(panel, 0, 152, panel.Width(), 68));
}

TEST_F(Preview, AnAnimationBecomesAGifAndAnApngAtTenFramesASecond) {
  constexpr int kFrames = 4;
  const std::string animation = Animation("anim.qma", kFrames, 63);
  ASSERT_EQ(Cmd("preview " + animation + " " + Path("anim.gif")).status, 0);
  ASSERT_EQ(Cmd("preview " + animation + " " + Path("anim.apng")).status, 0);
  // 400x220 is the size of the panel picture, not of the bare frame, and 10/1 is ten frames a
  // second.
  EXPECT_EQ(Probe(Path("anim.gif")), "4 10/1 400x220");
  EXPECT_EQ(Probe(Path("anim.apng")), "4 10/1 400x220");

  const std::vector<Raster> gif = Decoded(Path("anim.gif"), kFrames);
  const std::vector<Raster> apng = Decoded(Path("anim.apng"), kFrames);
  const std::vector<Raster> bare = Exported(animation, kFrames);
  // The counts must hold before the loop, which indexes these vectors without a bounds check.
  ASSERT_EQ(gif.size(), 4u);
  ASSERT_EQ(apng.size(), 4u);
  for (int i = 0; i < kFrames; ++i) {
    // The GIF's 256 colours stay close to the lossless APNG.
    EXPECT_LT(Distance(gif[i], apng[i]), 3.0) << i;
    // Each view shows its own frame, compressed: near it, far from the
    // others.
    const Raster view = Region(apng[i], 45, 97, 203, 55);
    // The lossless APNG is used, so this distance comes from the view's own compression and not
    // from a GIF palette.
    const double own = Distance(view, Resize(bare[i], 203, 55));
    for (int j = 0; j < kFrames; ++j) {
      if (j != i) {
        // The bound is relative: a wrong frame must be more than twice as far away as the right
        // one, whatever the compression costs. Frames shown in the wrong order would fail here.
        EXPECT_GT(Distance(view, Resize(bare[j], 203, 55)), 2 * own) << i << " " << j;
      }
    }
  }
}

TEST_F(Preview, NinetyFramesAreNinetyFramesOfTheGif) {
  const std::string input = Picture("in.png", 320, 240, {200, 120, 40});
  const std::string animation = Path("long.qma");
  ASSERT_EQ(Cmd("make " + animation + " " + input + " --frames 90 --method dissolve").status, 0);
  ASSERT_EQ(Cmd("preview " + animation + " " + Path("long.gif")).status, 0);
  // ffprobe counts decoded frames, so neighbours merged into one longer frame would bring the
  // count below 90.
  EXPECT_EQ(Probe(Path("long.gif")), "90 10/1 400x220");
  ASSERT_EQ(Cmd("export " + animation + " " + Path("bare.gif")).status, 0);
  EXPECT_EQ(Probe(Path("bare.gif")), "90 10/1 160x54");
}

TEST_F(Preview, ExportToAGifKeepsTheBareFramesExactly) {
  const std::string animation = Animation("anim.qma", 3, 52);
  const CliRun run = Cmd("export " + animation + " " + Path("bare.gif"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "3 frames written to " + Path("bare.gif") + "\n");
  EXPECT_EQ(Probe(Path("bare.gif")), "3 10/1 160x54");
  const std::vector<Raster> gif = Decoded(Path("bare.gif"), 3);
  const std::vector<Raster> bare = Exported(animation, 3);
  ASSERT_EQ(gif.size(), 3u);
  // A bare frame has only four levels, which a GIF's 256 colours can hold without rounding, so
  // exact equality can be asked for.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gif[i], bare[i]) << i;
}

TEST_F(Preview, APanelDefinitionGivesItsPictureAndColours) {
  // Red at its level 1, which that panel puts at 120.
  const std::string animation = Animation("anim.qma", 2, 16);
  ASSERT_EQ(Cmd("preview " + animation + " " + Path("wide.apng") + " --pnl " +
                (kData / "PanelWide.pnl").string())
                .status,
            0);
  // ffprobe guesses no frame rate from two frames alone.
  EXPECT_EQ(Probe(Path("wide.apng")).substr(0, 1), "2");
  // The space before the size keeps a wider picture, such as 1640x360, from matching.
  EXPECT_NE(Probe(Path("wide.apng")).find(" 640x360"), std::string::npos);
  ASSERT_EQ(Cmd("preview " + animation + " " + Path("wide.png") + " --pnl " +
                (kData / "PanelWide.pnl").string())
                .status,
            0);
  // Export writes both frames, but only the first is read, as a .png preview shows a single frame.
  const Raster bare = Exported(animation, 1).at(0);
  const Raster shown = ReadPng(dir_ / "wide.png").picture;
  ASSERT_EQ(shown.Width(), 640);
  // This view is 406 x 110, twice as large each way as the 203 x 55 of the other panel. The bound
  // is wide and asks only for a rough likeness.
  EXPECT_LT(Distance(Region(shown, 117, 162, 406, 110), Resize(bare, 406, 110)), 40.0);
  // The info area's brightest shade is that level.
  bool sawLevel = false;
  // Rows 88 to 161 end just above the view at row 162, and columns 117 to 522 are its 406 columns.
  // A single dot of the exact colour is enough.
  for (int y = 88; y <= 161; ++y) {
    for (int x = 117; x <= 522; ++x) sawLevel |= shown.At(x, y) == Rgb{120, 0, 0};
  }
  EXPECT_TRUE(sawLevel);
}

TEST_F(Preview, ReportsFailuresWithStatusAndCause) {
  const std::string animation = Animation("anim.qma", 1, 63);
  // The width of 161 is one more than the 160 the program expects, so the definition can be read
  // but is refused for its size.
  Bytes("wide.pnl", {'[', 'P', 'a', 'n', 'e', 'l', ']', '\n', 'W', 'i', 'd', 't', 'h', '=', '1',
                     '6', '1', '\n'});
  // This definition is well formed but names gone.bmp, which the test never creates.
  Bytes("gone.pnl", {'[', 'P', 'a', 'n', 'e', 'l', ']', '\n', 'P', 'a', 'n', 'e', 'l', 'F',
                     'i', 'l', 'e', '=', 'g', 'o', 'n', 'e',  '.', 'b', 'm', 'p', '\n'});
  Bytes("piped.pnl", {'[', 'P', 'a', 'n', 'e', 'l', ']', '\n', 'P', 'a', 'n', 'e', 'l', 'F',
                      'i', 'l', 'e', '=', 'p', 'i', 'p', 'e',  '.', 'b', 'm', 'p', '\n'});
  // Pipes as the definition and as its picture: neither is opened.
  const test::FifoWatch pipeDefinition(Path("pipe.pnl"));
  const test::FifoWatch pipePicture(Path("pipe.bmp"));
  // Both pipes must exist, or the checks at the end that they stayed unopened would prove nothing.
  ASSERT_TRUE(pipeDefinition.Made() && pipePicture.Made());
  struct Case {
    std::string args;
    int status;
    std::string cause;
  };
  // The status tells causes apart: a missing device file or panel picture gives 7, but a missing
  // panel definition gives 1.
  const Case cases[] = {
      {"preview " + animation, 2, "expects a device file"},
      {"preview " + animation + " " + Path("out.mp4"), 2, "is no .gif, .apng or .png file"},
      {"preview " + animation + " " + Path("out.gif") + " --pnl", 2, "expects a panel definition"},
      {"preview " + Path("none.qma") + " " + Path("out.gif"), 7, "does not exist"},
      {"preview " + animation + " " + Path("out.gif") + " --pnl " + Path("wide.pnl"), 13,
       "not 160 x 54"},
      {"preview " + animation + " " + Path("out.gif") + " --pnl " + Path("none.pnl"), 1,
       "cannot be opened"},
      {"preview " + animation + " " + Path("out.gif") + " --pnl " + Path("gone.pnl"), 7,
       "no panel picture"},
      {"preview " + animation + " " + Path("out.gif") + " --pnl " + Path("pipe.pnl"), 2,
       "size of the file cannot be determined"},
      {"preview " + animation + " " + Path("out.gif") + " --pnl " + Path("piped.pnl"), 7,
       "no panel picture"},
      {"preview " + animation + " " + Path("no/such/folder/out.gif"), 1, "cannot be created"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cmd(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.args << ": " << run.err;
  }
  // The cases with a bad definition or input all aim at this one path, so a single check after the
  // loop covers them.
  EXPECT_FALSE(std::filesystem::exists(Path("out.gif")));
  // Opening a pipe for reading normally waits for a writer, so the program has to notice the file
  // type first or it could hang.
  EXPECT_FALSE(pipeDefinition.Opened());
  EXPECT_FALSE(pipePicture.Opened());
}

}  // namespace
}  // namespace dw
