#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "core/engine/TLead.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/ReadAviFrames.h"
#include "input/decode/RiffChunk.h"
#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct Encoder {
  std::string name;
  // Our own decoder reads the stream, rounding apart from FFmpeg's.
  bool ownDecoder;
};

// libavcodec's video encoders that run on the processor and that the AVI
// muxer has a FourCC for.
std::vector<Encoder> AviEncoders() {
  const AVOutputFormat* avi = av_guess_format("avi", nullptr, nullptr);
  std::vector<Encoder> encoders;
  void* state = nullptr;
  while (const AVCodec* codec = av_codec_iterate(&state)) {
    if (!av_codec_is_encoder(codec) || codec->type != AVMEDIA_TYPE_VIDEO) continue;
    if ((codec->capabilities & (AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_EXPERIMENTAL)) != 0) continue;
    if (avi == nullptr || avformat_query_codec(avi, codec->id, FF_COMPLIANCE_NORMAL) != 1) continue;
    encoders.push_back({codec->name, codec->id == AV_CODEC_ID_MJPEG});
  }
  return encoders;
}

void PrintTo(const Encoder& e, std::ostream* os) { *os << e.name; }

class AviCodecTest : public testing::TestWithParam<Encoder> {};

// Sizes some encoders insist on: the common one first, then DV's and the
// Commodore 64's.
struct Size {
  int width;
  int height;
};
constexpr Size kSizes[] = {{176, 144}, {720, 576}, {320, 200}};

// Every frame as FFmpeg decodes the same file: the same pictures, in the
// same order, exact where libavcodec decodes for us (uncompressed frames
// too, which our own code decodes), within a level or two for Motion JPEG,
// which libjpeg decodes.
TEST_P(AviCodecTest, FramesAreFfmpegsFrames) {
  const Encoder& encoder = GetParam();
  test::TempDir dir;
  const auto file = dir / "clip.avi";
  constexpr int kFrames = 6;
  bool written = false;
  for (const Size size : kSizes) {
    test::MediaRecipe recipe{.muxer = "avi",
                             .encoder = encoder.name.c_str(),
                             .frames = kFrames,
                             .width = size.width,
                             .height = size.height,
                             .gop = 3};
    written = test::WriteMedia(
        file, recipe, [&](int i) { return test::ScenePicture(size.width, size.height, 3 * i, i); });
    if (written) break;
  }
  if (!written) GTEST_SKIP() << encoder.name << " writes no AVI of our pictures";
  const auto reference = test::FfmpegPictures(file);
  if (!reference || reference->empty()) GTEST_SKIP() << "FFmpeg decodes no " << encoder.name;

  TLead ours;
  const DecodedBlock block = ReadAviFrames(ours, file, 1, 100);
  ASSERT_EQ(block.frames, static_cast<int>(reference->size()))
      << "status " << block.status << " cause " << block.cause;
  for (int i = 0; i < block.frames; ++i) {
    const double psnr =
        test::Psnr(ours.BitmapListItem(i), (*reference)[static_cast<std::size_t>(i)]);
    if (encoder.ownDecoder) {
      EXPECT_GE(psnr, 40) << "frame " << i;
    } else {
      EXPECT_EQ(psnr, 99) << "frame " << i;
    }
  }
}

// A cold jump into a longer clip, B-frames where the encoder writes them,
// gives each frame of the window as the decode from the start does: the
// decoder starts at a key frame before it, not at the stream's start.
TEST_P(AviCodecTest, JumpsGiveTheFramesFromTheStart) {
  const Encoder& encoder = GetParam();
  test::TempDir dir;
  const auto file = dir / "clip.avi";
  constexpr int kFrames = 30;
  constexpr int kGop = 8;
  bool written = false;
  for (const int bFrames : {2, 0}) {
    for (const Size size : kSizes) {
      test::MediaRecipe recipe{.muxer = "avi",
                               .encoder = encoder.name.c_str(),
                               .frames = kFrames,
                               .width = size.width,
                               .height = size.height,
                               .gop = kGop,
                               .bFrames = bFrames};
      written = test::WriteMedia(file, recipe, [&](int i) {
        return test::ScenePicture(size.width, size.height, 3 * i, i);
      });
      if (written) break;
    }
    if (written) break;
  }
  if (!written) GTEST_SKIP() << encoder.name << " writes no AVI of our pictures";
  const auto reference = test::FfmpegPictures(file);
  if (!reference || reference->empty()) GTEST_SKIP() << "FFmpeg decodes no " << encoder.name;

  TLead whole;
  ASSERT_EQ(ReadAviFrames(whole, file, 1, 100).frames, static_cast<int>(reference->size()));
  for (int i = 0; i < whole.BitmapListCount(); ++i) {
    const double psnr =
        test::Psnr(whole.BitmapListItem(i), (*reference)[static_cast<std::size_t>(i)]);
    EXPECT_GE(psnr, encoder.ownDecoder ? 40 : 99) << "frame " << i;
  }
  constexpr int kWindow = 6;
  // Just after the start, on and around key frames, and near the end.
  for (const int first : {2, kGop, kGop + 1, kGop + 2, 2 * kGop + 3, whole.BitmapListCount() - 2}) {
    SCOPED_TRACE(testing::Message() << "jump to " << first);
    FileRandomAccess source;
    ASSERT_TRUE(source.Open(file));
    TLead window;
    const int expected = std::min(kWindow, whole.BitmapListCount() - first + 1);
    ASSERT_EQ(ReadAviFrames(window, source, first, kWindow).frames, expected);
    for (int i = 0; i < expected; ++i) {
      EXPECT_EQ(test::Psnr(window.BitmapListItem(i), whole.BitmapListItem(first - 1 + i)), 99)
          << "frame " << first + i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Encoders, AviCodecTest, testing::ValuesIn(AviEncoders()),
                         [](const testing::TestParamInfo<Encoder>& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

struct PalettedCase {
  const char* name;
  std::uint32_t compression;
  std::vector<std::vector<std::uint8_t>> frames;
};

void PrintTo(const PalettedCase& c, std::ostream* os) { *os << c.name; }

class AviPaletteTest : public testing::TestWithParam<PalettedCase> {};

// Paletted codecs keep their palette after the bitmap header, where FFmpeg's
// demuxer finds it for the decoder: some decoders read it from the setup,
// others only from the first packet.
TEST_P(AviPaletteTest, FramesTakeTheFormatsPalette) {
  const PalettedCase& c = GetParam();
  test::AviStreamLayout stream;
  stream.bitCount = 8;
  stream.compression = c.compression;
  stream.frames = c.frames;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    stream.formatExtra.insert(stream.formatExtra.end(),
                              {v, static_cast<std::uint8_t>(255 - v), 40, 0});  // blue, green, red
  }
  test::AviLayout layout;
  layout.streams = {stream};
  test::TempDir dir;
  const auto file = dir / "paletted.avi";
  const std::vector<std::uint8_t> bytes = test::MakeAvi(layout).bytes;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  TLead ours;
  const DecodedBlock block = ReadAviFrames(ours, file, 1, 100);
  ASSERT_EQ(block.frames, 2) << "status " << block.status << " cause " << block.cause;
  // Both frames: the top row indexes 30, the bottom row 10, then 60 throughout.
  EXPECT_EQ(ours.BitmapListItem(0).At(3, 0), (Rgb{40, 225, 30}));
  EXPECT_EQ(ours.BitmapListItem(0).At(0, 1), (Rgb{40, 245, 10}));
  EXPECT_EQ(ours.BitmapListItem(1).At(2, 1), (Rgb{40, 195, 60}));
  const auto reference = test::FfmpegPictures(file);
  ASSERT_TRUE(reference);
  ASSERT_EQ(reference->size(), 2U);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(test::Psnr(ours.BitmapListItem(i), (*reference)[static_cast<std::size_t>(i)]), 99);
  }
}

// 4 x 2 pictures in Microsoft RLE: bottom row first, runs of (count,
// index), each row ended by 0 0, the picture by 0 1.
const std::vector<std::vector<std::uint8_t>> kRleFrames = {{4, 10, 0, 0, 4, 30, 0, 0, 0, 1},
                                                           {4, 60, 0, 0, 4, 60, 0, 0, 0, 1}};

// The bytes as a zlib stream of one stored (uncompressed) block.
std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& bytes) {
  const auto n = static_cast<std::uint16_t>(bytes.size());
  std::vector<std::uint8_t> out = {0x78,
                                   0x01,
                                   0x01,
                                   static_cast<std::uint8_t>(n),
                                   static_cast<std::uint8_t>(n >> 8),
                                   static_cast<std::uint8_t>(~n),
                                   static_cast<std::uint8_t>(~n >> 8)};
  for (const std::uint8_t byte : bytes) out.push_back(byte);
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  const std::uint32_t adler = b << 16 | a;
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

// TechSmith's codec: the same runs, deflated.
INSTANTIATE_TEST_SUITE_P(
    Codecs, AviPaletteTest,
    testing::Values(PalettedCase{"MicrosoftRle", 1 /* BI_RLE8 */, kRleFrames},
                    PalettedCase{
                        "TechSmith", FourCc("TSCC"), {Zlib(kRleFrames[0]), Zlib(kRleFrames[1])}}),
    [](const testing::TestParamInfo<PalettedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
