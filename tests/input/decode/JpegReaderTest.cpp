/*
 * Exercises the JPEG reader from memory and from files, and the check that judges a stream without
 * handing out a picture. Small pictures are encoded by the fixtures, then decoded whole, cut,
 * patched or padded, and the status is compared together with whether a picture came out. Bytes in
 * memory must be complete to decode, while a file cut short may still show. The check is held to
 * the decoder's status over a large set of damaged copies, so a change to either one has to keep
 * both in step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "input/decode/JpegReader.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/PlainJpeg.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::JpegKind;
using test::MakeJpeg;

// Four 16 x 16 quadrants, so chroma subsampling blurs only their edges.
const Rgb kQuadrants[4] = {{200, 40, 40}, {30, 160, 60}, {20, 60, 220}, {240, 240, 240}};

// The row picks the pair and the column the member: (20, 5) gives 0 * 2 + 1, the top right colour,
// and (5, 20) gives 1 * 2 + 0, the bottom left.
Raster Quadrants() {
  return test::RgbPicture(32, 32, [](int x, int y) { return kQuadrants[(y / 16) * 2 + x / 16]; });
}

// JPEG is lossy, so each channel may be off by 8 either way. The int{} makes a channel print as a
// number in the failure message.
void ExpectNear(Rgb got, Rgb want, const char* where) {
  constexpr int kTolerance = 8;
  EXPECT_LE(std::abs(got.r - want.r), kTolerance) << where << " red " << int{got.r};
  EXPECT_LE(std::abs(got.g - want.g), kTolerance) << where << " green " << int{got.g};
  EXPECT_LE(std::abs(got.b - want.b), kTolerance) << where << " blue " << int{got.b};
}

struct JpegCase {
  const char* name;
  JpegKind kind;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class JpegDecodeTest : public testing::TestWithParam<JpegCase> {};

// Whatever the colour model of the stream, the result must be a 24-bit picture, so one set of
// expected colours serves the colour kinds and only grey needs its own.
TEST_P(JpegDecodeTest, DecodesToExpectedColours) {
  const JpegKind kind = GetParam().kind;
  const DecodedPicture decoded = DecodeJpeg(MakeJpeg(Quadrants(), kind));
  ASSERT_EQ(decoded.status, kPictureOk) << PictureStatusText(decoded.status);
  const Raster& picture = decoded.picture;
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Bits(), 24);
  ASSERT_EQ(picture.Width(), 32);
  ASSERT_EQ(picture.Height(), 32);
  const char* names[4] = {"top left", "top right", "bottom left", "bottom right"};
  for (int q = 0; q < 4; ++q) {
    Rgb want = kQuadrants[q];
    if (kind == JpegKind::Grey) {
      // The expected grey is the plain mean of the channels: the first quadrant gives (200 + 40 +
      // 40) / 3 = 93.
      const auto grey = static_cast<std::uint8_t>((want.r + want.g + want.b) / 3);
      want = {grey, grey, grey};
    }
    // Samples the middle of each quadrant, eight pixels from the blurred edges: q = 2 gives x = 0
    // * 16 + 8 = 8 and y = 1 * 16 + 8 = 24.
    ExpectNear(picture.At(q % 2 * 16 + 8, q / 2 * 16 + 8), want, names[q]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegDecodeTest,
    testing::Values(JpegCase{"Baseline", JpegKind::Baseline},
                    JpegCase{"Progressive", JpegKind::Progressive},
                    JpegCase{"Grey", JpegKind::Grey}, JpegCase{"CmykAdobe", JpegKind::CmykAdobe},
                    JpegCase{"CmykPlain", JpegKind::CmykPlain}, JpegCase{"Ycck", JpegKind::Ycck}),
    [](const testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

// Neither side is a multiple of the 8-pixel block, so the padding that fills the last blocks must
// not show in the picture's size.
TEST(JpegDecode, KeepsOddSizes) {
  const Raster picture =
      DecodeJpeg(MakeJpeg(test::BusyPicture(17, 5), JpegKind::Progressive)).picture;
  EXPECT_EQ(picture.Width(), 17);
  EXPECT_EQ(picture.Height(), 5);
}

// The start marker FF D8 divides the two refusals: without it the data is another kind of file,
// with it the data is a JPEG that is damaged.
TEST(JpegDecode, RefusesDataThatIsNotJpeg) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int status;
  };
  const Case cases[] = {
      {"empty", {}, kPictureNotThisKind},
      {"text", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}, kPictureNotThisKind},
      {"start marker alone", {0xFF, 0xD8}, kPictureDamaged},
      {"no frame", {0xFF, 0xD8, 0xFF, 0xD9}, kPictureDamaged},
  };
  for (const Case& c : cases) {
    const DecodedPicture decoded = DecodeJpeg(c.bytes);
    EXPECT_TRUE(decoded.picture.Empty()) << c.name;
    EXPECT_EQ(decoded.status, c.status) << c.name << ": " << PictureStatusText(decoded.status);
  }
}

// Every prefix is refused, from the header through the last scan to the
// missing end marker: libjpeg would make up the rest in grey. Once the start
// marker is there, the prefix is cut short.
TEST(JpegDecode, RefusesEveryTruncation) {
  for (JpegKind kind : {JpegKind::Baseline, JpegKind::Progressive}) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(test::BusyPicture(16, 16), kind, 75);
    // Without this, a stream that never decodes would pass every refusal below.
    ASSERT_FALSE(DecodeJpeg(jpeg).picture.Empty());
    // The longest prefix lacks just the last byte, which splits the end marker.
    for (std::size_t cut = 0; cut < jpeg.size(); ++cut) {
      const std::vector<std::uint8_t> prefix(jpeg.begin(), jpeg.begin() + cut);
      const DecodedPicture decoded = DecodeJpeg(prefix);
      EXPECT_TRUE(decoded.picture.Empty()) << "cut at " << cut << " of " << jpeg.size();
      // Cuts at 0 and 1 leave the start marker incomplete, so they do not count as a JPEG yet.
      EXPECT_EQ(decoded.status, cut < 2 ? kPictureNotThisKind : kPictureDamaged)
          << "cut at " << cut << " of " << jpeg.size();
    }
  }
}

// The limit is inclusive: exactly kMaxJpegScans scans decode, and one more is refused with a
// status of its own.
TEST(JpegDecode, RefusesMoreThanTheScanLimit) {
  const Raster grey = test::BusyPicture(16, 16);
  EXPECT_EQ(DecodeJpeg(test::MakeJpegWithScans(grey, kMaxJpegScans)).status, kPictureOk);
  const DecodedPicture tooMany = DecodeJpeg(test::MakeJpegWithScans(grey, kMaxJpegScans + 1));
  EXPECT_TRUE(tooMany.picture.Empty());
  EXPECT_EQ(tooMany.status, kPictureTooManyScans);
}

// The frame header's size is refused before libjpeg allocates for it.
TEST(JpegDecode, RefusesOversizedFrameHeaders) {
  for (JpegKind kind : {JpegKind::Baseline, JpegKind::Progressive}) {
    const std::vector<std::uint8_t> good = MakeJpeg(test::BusyPicture(8, 8), kind);
    const std::size_t at = test::JpegSizeFields(good);
    ASSERT_NE(at, 0u);
    // The last pair has only 160000 pixels, so a long side must be refused by itself and not just
    // a large area.
    for (auto [width, height] : {std::pair{20000, 20000}, {16384, 16384}, {20000, 8}}) {
      std::vector<std::uint8_t> jpeg = good;
      // The frame header stores height before width, high byte first: 20000 is 0x4E20, written as
      // 0x4E and 0x20.
      jpeg[at] = static_cast<std::uint8_t>(height >> 8);
      jpeg[at + 1] = static_cast<std::uint8_t>(height);
      jpeg[at + 2] = static_cast<std::uint8_t>(width >> 8);
      jpeg[at + 3] = static_cast<std::uint8_t>(width);
      const DecodedPicture decoded = DecodeJpeg(jpeg);
      EXPECT_TRUE(decoded.picture.Empty()) << width << " x " << height;
      EXPECT_EQ(decoded.status, kPictureTooLarge) << width << " x " << height;
    }
  }
}

TEST(JpegDecode, ReadsFromFile) {
  test::TempDir dir;
  const auto bytes = MakeJpeg(Quadrants(), JpegKind::Baseline);
  // The temporary stream closes at the end of this statement, which flushes the bytes before the
  // file is read.
  std::ofstream(dir / "a.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const Raster picture = ReadJpeg(dir / "a.jpg").picture;
  ASSERT_FALSE(picture.Empty());
  ExpectNear(picture.At(24, 24), kQuadrants[3], "bottom right");
  const DecodedPicture missing = ReadJpeg(dir / "missing.jpg");
  EXPECT_TRUE(missing.picture.Empty());
  // A file that cannot be opened has its own status, apart from one whose contents are bad.
  EXPECT_EQ(missing.status, kPictureUnreadable);
}

// A photograph whose file ends early shows as libjpeg-turbo decodes it: the
// part before the cut, and its grey where the data is missing.
TEST(JpegDecode, AFileCutShortShowsAsLibjpegDecodesIt) {
  test::TempDir dir;
  const Raster busy = test::BusyPicture(64, 48);
  for (const JpegKind kind :
       {JpegKind::Baseline, JpegKind::Progressive, JpegKind::Grey, JpegKind::Restarts}) {
    const std::vector<std::uint8_t> whole = MakeJpeg(busy, kind);
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + whole.size() * 3 / 5);
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
    std::ofstream(dir / "cut.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    const DecodedPicture read = ReadJpeg(dir / "cut.jpg");
    ASSERT_EQ(read.status, kPictureOk);
    EXPECT_EQ(read.picture, test::PlainDecode(cut));
    // Progressive scans each cover the whole picture, so an early one may already have given the
    // last pixel a coarse value. In the other kinds the blocks come in order, and the corner is
    // among those lost.
    if (kind != JpegKind::Progressive) {
      EXPECT_EQ(read.picture.At(63, 47), (Rgb{128, 128, 128}));
    }
    // Bytes without a file, as a video's frames come, stay damaged.
    EXPECT_EQ(DecodeJpeg(cut).status, kPictureDamaged);
  }
}

// Damaged copies of a JPEG, each with what was done to it: every prefix,
// every byte overwritten or flipped, a marker put in at every place, and
// bytes after the end marker.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Damaged(
    const std::vector<std::uint8_t>& jpeg) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
  // The bound is inclusive, so the last copy is the untouched JPEG and at least one entry decodes.
  for (std::size_t cut = 0; cut <= jpeg.size(); ++cut) {
    out.emplace_back("cut at " + std::to_string(cut),
                     std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + cut));
  }
  for (std::size_t at = 0; at < jpeg.size(); ++at) {
    // The XOR changes four bits and so always alters the byte, whereas 0xFF or 0x00 may happen to
    // equal what was there.
    for (const int value : {0xFF, 0x00, jpeg[at] ^ 0x5A}) {
      std::vector<std::uint8_t> copy = jpeg;
      copy[at] = static_cast<std::uint8_t>(value);
      out.emplace_back("byte " + std::to_string(at) + " = " + std::to_string(value), copy);
    }
    // Restart markers in and out of turn, the end, a table, a second scan
    // and a second start.
    for (const int marker : {0xD0, 0xD5, 0xD9, 0xC4, 0xDA, 0xD8}) {
      std::vector<std::uint8_t> copy = jpeg;
      // Inserting shifts the rest back by two bytes and overwrites nothing, so the marker can also
      // split a segment header, a length field or another marker.
      copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(at),
                  {0xFF, static_cast<std::uint8_t>(marker)});
      out.emplace_back("marker " + std::to_string(marker) + " at " + std::to_string(at), copy);
    }
  }
  // One tail is plain bytes, the other opens like a frame header whose body is absent.
  for (const std::vector<std::uint8_t>& tail :
       {std::vector<std::uint8_t>{0x12, 0x34}, {0xFF, 0xC0, 0x00, 0x11}}) {
    std::vector<std::uint8_t> copy = jpeg;
    copy.insert(copy.end(), tail.begin(), tail.end());
    out.emplace_back("bytes after the end", copy);
  }
  return out;
}

// A fixture of its own lets the check run over a different list of kinds than the decoding test.
class JpegCheckTest : public testing::TestWithParam<JpegCase> {};

// A frame window trusts the check to say which frames decode: any frame it
// passes and decoding refuses (or the other way round) would show pictures
// where reading the block whole gives FFmpeg's loader's.
TEST_P(JpegCheckTest, FindsWhatDecodingFinds) {
  const std::vector<std::uint8_t> jpeg = MakeJpeg(test::BusyPicture(32, 32), GetParam().kind, 75);
  // The undamaged stream must pass first, or agreement on the copies would say little.
  ASSERT_EQ(CheckJpeg(jpeg), kPictureOk);
  std::vector<std::string> mismatches;
  bool someDecode = false;
  bool someFail = false;
  for (const auto& [what, bytes] : Damaged(jpeg)) {
    const PictureStatus decoded = DecodeJpeg(bytes).status;
    (decoded == kPictureOk ? someDecode : someFail) = true;
    const PictureStatus checked = CheckJpeg(bytes);
    // Only the first five mismatches are kept for the message, but the loop goes on through all
    // the copies so that both outcome flags are settled.
    if (checked != decoded && mismatches.size() < 5) {
      mismatches.push_back(what + ": checked " + std::to_string(checked) + ", decoded " +
                           std::to_string(decoded));
    }
  }
  EXPECT_TRUE(mismatches.empty()) << testing::PrintToString(mismatches);
  // The damage reaches both outcomes, so the check is held to both.
  EXPECT_TRUE(someDecode);
  EXPECT_TRUE(someFail);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegCheckTest,
                         testing::Values(JpegCase{"Baseline", JpegKind::Baseline},
                                         JpegCase{"Progressive", JpegKind::Progressive},
                                         JpegCase{"Grey", JpegKind::Grey},
                                         JpegCase{"Ycck", JpegKind::Ycck},
                                         JpegCase{"Restarts", JpegKind::Restarts},
                                         JpegCase{"Arithmetic", JpegKind::Arithmetic}),
                         [](const testing::TestParamInfo<JpegCase>& info) {
                           return std::string(info.param.name);
                         });

// These refusals come from the headers and the number of scans, and the check must report the same
// status for them as decoding does.
TEST(JpegCheck, RefusesWhatDecodingRefusesBeforeTheData) {
  const Raster grey = test::BusyPicture(16, 16);
  EXPECT_EQ(CheckJpeg(test::MakeJpegWithScans(grey, kMaxJpegScans + 1)), kPictureTooManyScans);
  std::vector<std::uint8_t> huge = MakeJpeg(grey, JpegKind::Baseline);
  const std::size_t at = test::JpegSizeFields(huge);
  ASSERT_NE(at, 0u);
  // Only the high byte of each side is replaced and the rest of the stream stays intact, so the
  // size alone brings the refusal.
  huge[at] = huge[at + 2] = 0x50;  // 20480 x 20480
  EXPECT_EQ(CheckJpeg(huge), kPictureTooLarge);
  EXPECT_EQ(CheckJpeg(std::vector<std::uint8_t>{'n', 'o'}), kPictureNotThisKind);
}

}  // namespace
}  // namespace dw
