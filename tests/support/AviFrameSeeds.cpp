#include "tests/support/AviFrameSeeds.h"

#include "input/decode/RiffChunk.h"
#include "tests/support/AviFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"

namespace dw::test {

namespace {

// Sixteen grey entries (blue, green, red, unused).
std::vector<std::uint8_t> GreyPalette() {
  std::vector<std::uint8_t> palette;
  for (int i = 0; i < 16; ++i) {
    const auto v = static_cast<std::uint8_t>(i * 17);
    palette.insert(palette.end(), {v, v, v, 0});
  }
  return palette;
}

std::vector<std::uint8_t> OneStream(AviStreamLayout stream, int width, int height) {
  AviLayout layout;
  layout.width = width;
  layout.height = height;
  layout.streams = {std::move(stream)};
  return MakeAvi(layout).bytes;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> AviFrameSeeds() {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds;

  // 4 x 2 at 24 bits, the second frame dropped.
  AviStreamLayout dib = VideoStream(3);
  dib.frames[1].clear();
  seeds.emplace_back("dib24_dropped.avi", OneStream(dib, 4, 2));

  // 4 x 2 at 8 bits, rows padded to 4 bytes.
  AviStreamLayout paletted;
  paletted.bitCount = 8;
  paletted.formatExtra = GreyPalette();
  paletted.frames = {{0, 1, 2, 3, 4, 5, 6, 7}, {15, 14, 13, 12, 11, 10, 9, 8}};
  seeds.emplace_back("dib8_palette.avi", OneStream(paletted, 4, 2));

  AviStreamLayout mjpeg;
  mjpeg.handler = "MJPG";
  mjpeg.compression = FourCc("MJPG");
  mjpeg.frames = {MakeJpeg(PlainPicture(8, 8, {200, 40, 10}), JpegKind::Baseline, 50),
                  MakeJpeg(PlainPicture(8, 8, {10, 40, 200}), JpegKind::Progressive, 50)};
  seeds.emplace_back("mjpeg_baseline_progressive.avi", OneStream(mjpeg, 8, 8));

  // Microsoft RLE: runs of (count, index), rows ended by 0 0, the picture by
  // 0 1; an escape (0 2) moves the pen.
  AviStreamLayout rle;
  rle.bitCount = 8;
  rle.compression = 1;  // BI_RLE8
  rle.formatExtra = GreyPalette();
  rle.frames = {{4, 3, 0, 0, 2, 7, 2, 9, 0, 0, 0, 1}, {0, 2, 1, 1, 2, 12, 0, 1}};
  seeds.emplace_back("msrle_palette.avi", OneStream(rle, 4, 2));
  return seeds;
}

}  // namespace dw::test
