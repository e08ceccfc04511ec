#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "input/decode/JpegReader.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::JpegKind;
using test::MakeJpeg;

// Four 16 x 16 quadrants, so chroma subsampling blurs only their edges.
const Rgb kQuadrants[4] = {{200, 40, 40}, {30, 160, 60}, {20, 60, 220}, {240, 240, 240}};

Raster Quadrants() {
  return test::RgbPicture(32, 32, [](int x, int y) { return kQuadrants[(y / 16) * 2 + x / 16]; });
}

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

void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class JpegDecodeTest : public testing::TestWithParam<JpegCase> {};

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
      const auto grey = static_cast<std::uint8_t>((want.r + want.g + want.b) / 3);
      want = {grey, grey, grey};
    }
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

TEST(JpegDecode, KeepsOddSizes) {
  const Raster picture =
      DecodeJpeg(MakeJpeg(test::BusyPicture(17, 5), JpegKind::Progressive)).picture;
  EXPECT_EQ(picture.Width(), 17);
  EXPECT_EQ(picture.Height(), 5);
}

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
    ASSERT_FALSE(DecodeJpeg(jpeg).picture.Empty());
    for (std::size_t cut = 0; cut < jpeg.size(); ++cut) {
      const std::vector<std::uint8_t> prefix(jpeg.begin(), jpeg.begin() + cut);
      const DecodedPicture decoded = DecodeJpeg(prefix);
      EXPECT_TRUE(decoded.picture.Empty()) << "cut at " << cut << " of " << jpeg.size();
      EXPECT_EQ(decoded.status, cut < 2 ? kPictureNotThisKind : kPictureDamaged)
          << "cut at " << cut << " of " << jpeg.size();
    }
  }
}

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
    for (auto [width, height] : {std::pair{20000, 20000}, {16384, 16384}, {20000, 8}}) {
      std::vector<std::uint8_t> jpeg = good;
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
  std::ofstream(dir / "a.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const Raster picture = ReadJpeg(dir / "a.jpg").picture;
  ASSERT_FALSE(picture.Empty());
  ExpectNear(picture.At(24, 24), kQuadrants[3], "bottom right");
  const DecodedPicture missing = ReadJpeg(dir / "missing.jpg");
  EXPECT_TRUE(missing.picture.Empty());
  EXPECT_EQ(missing.status, kPictureUnreadable);
}

}  // namespace
}  // namespace dw
