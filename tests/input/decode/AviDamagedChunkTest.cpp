#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviFile.h"
#include "input/decode/FileRandomAccess.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct DamageCase {
  const char* name;
  const char* encoder;
  int gop;
  // Our own decoder reads the stream, rounding apart from FFmpeg's.
  bool ownDecoder;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class AviDamagedChunkTest : public testing::TestWithParam<DamageCase> {};

void Put32(std::vector<char>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>(value >> (8 * i));
}

// A chunk cut to a third of its size in place, in its header and in the
// index, as a bad sector or a broken copy leaves it: the frames after it keep
// their numbers. Where the decoder refuses the chunk, which FFmpeg then
// skips, the frame shows the picture before it; every other frame is
// FFmpeg's picture of the same file.
TEST_P(AviDamagedChunkTest, FramesAfterItKeepTheirNumbers) {
  const DamageCase& c = GetParam();
  if (!test::EncoderAvailable(c.encoder)) GTEST_SKIP() << "no " << c.encoder << " encoder";
  constexpr int kFrames = 12;
  constexpr std::uint64_t kDamaged = 5;
  test::TempDir dir;
  const auto file = dir / "clip.avi";
  ASSERT_TRUE(test::WriteMedia(file,
                               {.muxer = "avi",
                                .encoder = c.encoder,
                                .frames = kFrames,
                                .width = 64,
                                .height = 48,
                                .gop = c.gop},
                               [](int i) { return test::ScenePicture(64, 48, 2 * i, i); }));
  AviChunk chunk;
  {
    FileRandomAccess source;
    ASSERT_TRUE(source.Open(file));
    AviFile avi;
    ASSERT_EQ(avi.Open(source), kAviOk);
    ASSERT_EQ(avi.FrameChunk(0, kDamaged, chunk), kAviOk);
  }
  std::vector<char> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::uint32_t cut = chunk.size / 3;
  Put32(bytes, chunk.offset - 4, cut);
  // The index entry of the chunk: the legacy index lists the video chunks
  // in order.
  bool indexed = false;
  const std::string_view all(bytes.data(), bytes.size());
  std::uint64_t video = 0;
  for (std::size_t at = all.find("idx1") + 8; at + 16 <= bytes.size(); at += 16) {
    if (all.substr(at, 4) != "00dc" || video++ != kDamaged) continue;
    Put32(bytes, at + 12, cut);
    indexed = true;
    break;
  }
  ASSERT_TRUE(indexed);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  auto reference = test::FfmpegPictures(file);
  ASSERT_TRUE(reference);
  if (reference->size() + 1 == kFrames) {
    reference->insert(reference->begin() + kDamaged, (*reference)[kDamaged - 1]);
  }
  ASSERT_EQ(reference->size(), static_cast<std::size_t>(kFrames));
  TLead ours;
  const DecodedBlock block = ReadAviFrames(ours, file, 1, 100);
  ASSERT_EQ(block.frames, kFrames) << "status " << block.status << " cause " << block.cause;
  for (int i = 0; i < kFrames; ++i) {
    // libjpeg refuses a cut frame that FFmpeg's decoder fills in.
    if (c.ownDecoder && i == kDamaged) {
      EXPECT_EQ(ours.BitmapListItem(i), ours.BitmapListItem(i - 1));
      continue;
    }
    const double psnr =
        test::Psnr(ours.BitmapListItem(i), (*reference)[static_cast<std::size_t>(i)]);
    if (c.ownDecoder) {
      EXPECT_GE(psnr, 40) << "frame " << i;
    } else {
      EXPECT_EQ(psnr, 99) << "frame " << i;
    }
  }
}

// libjpeg and zlib refuse the cut chunk; HuffYUV's and MPEG-4's decoders
// fill in what is missing.
INSTANTIATE_TEST_SUITE_P(Codecs, AviDamagedChunkTest,
                         testing::Values(DamageCase{"MotionJpeg", "mjpeg", 1, true},
                                         DamageCase{"Zlib", "zlib", 1, false},
                                         DamageCase{"HuffYuv", "huffyuv", 1, false},
                                         DamageCase{"Mpeg4", "mpeg4", 4, false}),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace dw
