/*
 * Tests Motion JPEG frames in an AVI, from the Huffman tables they may lack to the frames that
 * fail to decode. Small parsers here take JPEGs apart by their marker segments, both to compare
 * tables and to strip them. The frame tests build an AVI in memory, read it with one worker and
 * with several, and compare each picture with what the JPEG decoder makes of the same bytes. A bad
 * frame must repeat the picture before it, and a stream with no good frame must fail as a whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/FrameStatus.h"
#include "input/decode/JpegReader.h"
#include "input/decode/MemoryRandomAccess.h"
#include "input/decode/MjpegFrame.h"
#include "input/decode/ReadAviFrames.h"
#include "input/decode/RiffChunk.h"
#include "tests/support/AviFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PictureWorkers.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The marker segments of a JPEG up to its first scan: marker code and body.
std::vector<std::pair<std::uint8_t, Bytes>> Segments(std::span<const std::uint8_t> jpeg) {
  std::vector<std::pair<std::uint8_t, Bytes>> segments;
  // Skips the two bytes of the start marker, which has no length field.
  std::size_t at = 2;
  // A segment needs four bytes for its marker and length. The walk ends at the scan marker 0xDA
  // because the coded data behind it has no length to step over.
  while (at + 4 <= jpeg.size() && jpeg[at + 1] != 0xDA) {
    const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    // The length includes its own two bytes, so the body starts at + 4 and ends at + 2 + length: a
    // length of 4 means a body of 2 bytes and the next marker 6 bytes on.
    segments.emplace_back(jpeg[at + 1],
                          Bytes(jpeg.begin() + at + 4, jpeg.begin() + at + 2 + length));
    at += 2 + length;
  }
  return segments;
}

// Each Huffman table of the DHT segments by class and number: its 16 counts
// and its symbols.
std::map<int, Bytes> HuffmanTables(std::span<const std::uint8_t> jpeg) {
  std::map<int, Bytes> tables;
  for (const auto& [code, body] : Segments(jpeg)) {
    if (code != 0xC4) continue;
    // One DHT segment may hold several tables back to back. Each has a byte for class and number,
    // 16 counts, then as many symbols as the counts add up to, so a table of 12 symbols takes 29
    // bytes.
    for (std::size_t at = 0; at + 17 <= body.size();) {
      std::size_t symbols = 0;
      for (int i = 1; i <= 16; ++i) symbols += body[at + i];
      // The key is the byte as stored, class in the high four bits and number in the low four:
      // 0x10 is AC table 0. Keying by it makes the comparison independent of the order of the
      // tables and of how they are split into segments.
      tables[body[at]] = Bytes(body.begin() + at + 1, body.begin() + at + 17 + symbols);
      at += 17 + symbols;
    }
  }
  return tables;
}

// The JPEG without its DHT segments, as Motion JPEG cameras write frames.
Bytes WithoutHuffmanTables(const Bytes& jpeg) {
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  std::size_t at = 2;
  // Only a scan marker ends this loop, so the input must be a well-formed JPEG that has one.
  while (jpeg[at + 1] != 0xDA) {
    const std::size_t end = at + 2 + (std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
    if (jpeg[at + 1] != 0xC4) out.insert(out.end(), jpeg.begin() + at, jpeg.begin() + end);
    at = end;
  }
  // Everything from the first scan on is copied untouched.
  out.insert(out.end(), jpeg.begin() + at, jpeg.end());
  return out;
}

// The largest difference between any two bytes at the same place. Both pictures must have the same
// size and depth, since the first one's data size bounds the loop for both.
int MaxDifference(const Raster& a, const Raster& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.DataSize(); ++i)
    worst = std::max(worst, std::abs(a.Data()[i] - b.Data()[i]));
  return worst;
}

TEST(StandardHuffmanTablesTest, AreTheTablesLibjpegEncodesWithByDefault) {
  const Bytes jpeg = test::MakeJpeg(test::NoisyGradient(16, 16, 20), test::JpegKind::Baseline);
  const std::map<int, Bytes> expected = HuffmanTables(jpeg);
  ASSERT_EQ(expected.size(), 4U);
  // The parser skips two bytes, so the bare segment needs a start marker in front.
  Bytes segment{0xFF, 0xD8};
  const std::span<const std::uint8_t> dht = StandardHuffmanSegment();
  segment.insert(segment.end(), dht.begin(), dht.end());
  EXPECT_EQ(HuffmanTables(segment), expected);
  EXPECT_EQ(Segments(segment).size(), 1U) << "the length field must cover all four tables";
}

TEST(StandardHuffmanTablesTest, AreInsertedOnlyWhenMissing) {
  const Bytes jpeg = test::MakeJpeg(test::NoisyGradient(16, 16, 20), test::JpegKind::Baseline);
  // A frame that brings its own tables must come back byte for byte, as other tables could decode
  // it wrongly.
  EXPECT_EQ(WithHuffmanTables(jpeg), jpeg);
  const Bytes bare = WithoutHuffmanTables(jpeg);
  ASSERT_TRUE(HuffmanTables(bare).empty());
  EXPECT_EQ(HuffmanTables(WithHuffmanTables(bare)), HuffmanTables(jpeg));
  const Bytes garbage(40, 0x5A);
  // Data that is no JPEG also passes through unchanged and is left for the decoder to refuse.
  EXPECT_EQ(WithHuffmanTables(garbage), garbage);
}

// The code must have at least four characters, as the test packs the first four by index.
struct MjpegCase {
  const char* name;
  const char* fourCc;
  bool withTables;
};

void PrintTo(const MjpegCase& c, std::ostream* os) { *os << c.name; }

class MjpegFramesTest : public testing::TestWithParam<MjpegCase> {};

TEST_P(MjpegFramesTest, DecodeLikeTheJpegTheyAre) {
  const MjpegCase& c = GetParam();
  const Raster first = test::NoisyGradient(32, 16, 10);
  const Raster second = test::PlainPicture(32, 16, {200, 40, 90});
  Bytes jpegs[] = {test::MakeJpeg(first, test::JpegKind::Baseline),
                   test::MakeJpeg(second, test::JpegKind::Baseline)};
  test::AviLayout written;
  written.width = 32;
  written.height = 16;
  test::AviStreamLayout stream;
  stream.handler = c.fourCc;
  // The first character goes in the lowest byte, the order a RIFF file stores it in: "MJPG"
  // becomes 0x47504A4D.
  stream.compression = static_cast<std::uint32_t>(c.fourCc[0]) | c.fourCc[1] << 8 |
                       c.fourCc[2] << 16 | static_cast<std::uint32_t>(c.fourCc[3]) << 24;
  for (const Bytes& jpeg : jpegs)
    stream.frames.push_back(c.withTables ? jpeg : WithoutHuffmanTables(jpeg));
  written.streams.push_back(stream);
  const Bytes bytes = test::MakeAvi(written).bytes;
  for (const int workers : {1, test::kSeveralWorkers}) {
    SCOPED_TRACE(workers);
    const test::PictureWorkers threads(workers);
    MemoryRandomAccess source(bytes);
    TLead target;
    ASSERT_EQ(ReadAviFrames(target, source, 1, 100).frames, 2);
    // The reference is the JPEG with its tables, so a frame stored without them must decode to
    // exactly the same pixels.
    EXPECT_EQ(target.BitmapListItem(0), DecodeJpeg(jpegs[0]).picture);
    EXPECT_EQ(target.BitmapListItem(1), DecodeJpeg(jpegs[1]).picture);
    // These wider bounds compare with the source pictures, where JPEG loss shows: more is allowed
    // for the noisy one than for the plain one.
    EXPECT_LE(MaxDifference(target.BitmapListItem(0), first), 24);
    EXPECT_LE(MaxDifference(target.BitmapListItem(1), second), 6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MjpegFramesTest,
    testing::Values(MjpegCase{"Mjpg", "MJPG", true}, MjpegCase{"MjpgWithoutTables", "MJPG", false},
                    // Names FFmpeg's tag table gives to Motion JPEG.
                    MjpegCase{"LowerCase", "mjpg", false}, MjpegCase{"Ijpg", "IJPG", false},
                    MjpegCase{"Dmb1", "dmb1", true}),
    [](const testing::TestParamInfo<MjpegCase>& info) { return info.param.name; });

// A frame that does not decode shows the picture before it, as a dropped
// frame does, and the frames after it keep their numbers.
TEST(MjpegDamageTest, AFrameThatDoesNotDecodeShowsThePictureBefore) {
  const auto jpeg = [](Rgb colour) {
    return test::MakeJpeg(test::PlainPicture(16, 16, colour), test::JpegKind::Baseline);
  };
  const Bytes first = jpeg({10, 20, 30});
  const Bytes second = jpeg({200, 100, 50});
  const Bytes third = jpeg({90, 250, 10});
  Bytes cut(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(second.size() / 2));
  Bytes garbage(300);
  // A fixed pattern keeps the bytes the same on every run. The start marker set afterwards makes
  // the frame look like a JPEG at first, so it has to fail further in.
  for (std::size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  garbage[0] = 0xFF;
  garbage[1] = 0xD8;
  for (const auto& [bad, workers] :
       {std::pair{garbage, 1}, std::pair{garbage, test::kSeveralWorkers}, std::pair{cut, 1},
        std::pair{cut, test::kSeveralWorkers}}) {
    SCOPED_TRACE(workers);
    const test::PictureWorkers threads(workers);
    test::AviLayout written;
    written.width = 16;
    written.height = 16;
    test::AviStreamLayout stream;
    stream.compression = FourCc("MJPG");
    stream.frames = {first, second, bad, third};
    written.streams.push_back(stream);
    const Bytes bytes = test::MakeAvi(written).bytes;
    MemoryRandomAccess source(bytes);
    TLead target;
    ASSERT_EQ(ReadAviFrames(target, source, 1, 100).frames, 4);
    EXPECT_EQ(target.BitmapListItem(1), DecodeJpeg(second).picture);
    // The bad frame repeats the second picture, and the third JPEG still lands at index 3.
    EXPECT_EQ(target.BitmapListItem(2), DecodeJpeg(second).picture);
    EXPECT_EQ(target.BitmapListItem(3), DecodeJpeg(third).picture);
    // A block starting on it decodes the picture before the block.
    ASSERT_EQ(ReadAviFrames(target, source, 3, 2).frames, 2);
    // Frames are numbered from 1 and list items from 0, so a block starting at frame 3 has the bad
    // frame as its item 0.
    EXPECT_EQ(target.BitmapListItem(0), DecodeJpeg(second).picture);
  }
}

// A stream none of whose frames decodes is not decoded here: black frames
// would stand for all of it.
TEST(MjpegDamageTest, AStreamOfFramesThatDoNotDecodeFails) {
  const Bytes good =
      test::MakeJpeg(test::PlainPicture(16, 16, {10, 20, 30}), test::JpegKind::Baseline);
  const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  test::AviLayout written;
  written.width = 16;
  written.height = 16;
  test::AviStreamLayout stream;
  stream.compression = FourCc("MJPG");
  // The empty frame has no bytes to decode and no earlier picture to repeat, so it does not rescue
  // the stream.
  stream.frames = {cut, {}, cut};
  written.streams.push_back(stream);
  const Bytes bytes = test::MakeAvi(written).bytes;
  for (const int workers : {1, test::kSeveralWorkers}) {
    SCOPED_TRACE(workers);
    const test::PictureWorkers threads(workers);
    MemoryRandomAccess source(bytes);
    TLead target;
    const DecodedBlock block = ReadAviFrames(target, source, 1, 100);
    EXPECT_EQ(block.frames, 0);
    // The status says that a frame failed, and the cause carries what was wrong with it, the same
    // with one worker as with several.
    EXPECT_EQ(block.status, kBlockFrameFailed);
    EXPECT_EQ(block.cause, kFrameDamaged);
  }
}

}  // namespace
}  // namespace dw
