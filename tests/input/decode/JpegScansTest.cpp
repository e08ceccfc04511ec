/*
 * Checks that scans are counted by following the stream's own structure, and that counting stops
 * soon after a given limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/decode/JpegScans.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

// A JPEG with another one, as cameras keep a thumbnail, inside an APP1
// segment after its start marker.
std::vector<std::uint8_t> WithThumbnail(const std::vector<std::uint8_t>& jpeg,
                                        const std::vector<std::uint8_t>& thumbnail) {
  // A segment's length counts its own two bytes but not the marker: a thumbnail of 600 bytes gives
  // 602, stored as 0x02 0x5A. It must stay within 65535 to fit the field.
  const std::size_t length = thumbnail.size() + 2;
  std::vector<std::uint8_t> bytes = {0xFF,
                                     0xD8,
                                     0xFF,
                                     0xE1,
                                     static_cast<std::uint8_t>(length >> 8),
                                     static_cast<std::uint8_t>(length)};
  bytes.insert(bytes.end(), thumbnail.begin(), thumbnail.end());
  // The JPEG's own start marker is left out, as the new one already stands in front.
  bytes.insert(bytes.end(), jpeg.begin() + 2, jpeg.end());
  return bytes;
}

TEST(JpegScanCount, CountsTheScansOfTheStreamItself) {
  const Raster picture = test::BusyPicture(24, 16);
  const std::vector<std::uint8_t> baseline = test::MakeJpeg(picture, test::JpegKind::Baseline);
  const std::vector<std::uint8_t> restarts = test::MakeJpeg(picture, test::JpegKind::Restarts);
  const std::vector<std::uint8_t> progressive =
      test::MakeJpeg(picture, test::JpegKind::Progressive);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int limit;
    int scans;
  };
  // A plain search for scan markers would find 11 in the thumbnail case, ten of them inside APP1.
  // Past the limit the count ends at limit + 1, so 120 scans with a limit of 100 give 101.
  const Case cases[] = {
      {"baseline", baseline, 100, 1},
      {"restarts", restarts, 100, 1},
      // libjpeg's simple progression: 10 scans for colour.
      {"progressive", progressive, 100, 10},
      {"thumbnail", WithThumbnail(baseline, progressive), 100, 1},
      {"many", test::MakeJpegWithScans(picture, 101), 200, 101},
      {"stopsPastTheLimit", test::MakeJpegWithScans(picture, 120), 100, 101},
      {"empty", {}, 100, 0},
      {"notJpeg", std::vector<std::uint8_t>(64, 0xFF), 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JpegScanCount(c.bytes, c.limit), c.scans) << c.name;
  }
}

}  // namespace
}  // namespace dw
