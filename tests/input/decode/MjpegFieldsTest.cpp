// Motion JPEG as capture cards write interlaced video: two fields a chunk,
// each a JPEG of half the frame's height, woven as FFmpeg weaves them (the
// first on the odd rows).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/MemoryRandomAccess.h"
#include "input/decode/ReadAviFrames.h"
#include "input/decode/RiffChunk.h"
#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PictureWorkers.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Grey bands three rows high across a gradient (grey, so that the JPEGs'
// halved chroma keeps them): a field on the wrong rows, or one field shown
// twice, misses every band's edge.
Raster Banded(int index) {
  Raster frame(kWidth, kHeight, 24);
  for (int y = 0; y < kHeight; ++y) {
    const int band = (y / 3) % 2 == 0 ? 20 : 180;
    for (int x = 0; x < kWidth; ++x) {
      const auto level = static_cast<std::uint8_t>(band + x + index * 10);
      frame.Set(x, y, Rgb{level, level, level});
    }
  }
  return frame;
}

// Rows `parity`, `parity` + 2, ... of the picture.
Raster Field(const Raster& frame, int parity) {
  Raster field(frame.Width(), frame.Height() / 2, 24);
  for (int y = 0; y < field.Height(); ++y) {
    std::memcpy(field.Row(y), frame.Row(2 * y + parity), std::size_t{3} * frame.Width());
  }
  return field;
}

// The field's JPEG with the AVI1 segment capture cards write in place of
// JFIF's: the polarity, a zero, then the field's size twice.
Bytes FieldJpeg(const Raster& field) {
  const Bytes jpeg = test::MakeJpeg(field, test::JpegKind::Baseline);
  std::size_t at = 2;
  if (jpeg[3] == 0xE0) at += 2 + (std::size_t{jpeg[4]} << 8 | jpeg[5]);
  Bytes out{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'A', 'V', 'I', '1', 0, 0};
  const std::uint32_t size = static_cast<std::uint32_t>(jpeg.size() - at + out.size());
  for (int copy = 0; copy < 2; ++copy) {
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<std::uint8_t>(size >> shift));
  }
  out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
  return out;
}

struct FieldsCase {
  const char* name;
  // Zero bytes after each field, as cards pad a field to their block size.
  int padding;
  // The chunk holds one JPEG of the whole frame instead.
  bool progressive;
};

Bytes Chunk(const Raster& frame, const FieldsCase& c) {
  if (c.progressive) return test::MakeJpeg(frame, test::JpegKind::Baseline);
  Bytes chunk;
  // The odd rows first, as FFmpeg lays the first field.
  for (const int parity : {1, 0}) {
    const Bytes field = FieldJpeg(Field(frame, parity));
    chunk.insert(chunk.end(), field.begin(), field.end());
    chunk.insert(chunk.end(), static_cast<std::size_t>(c.padding), 0);
  }
  return chunk;
}

TEST(MjpegFields, TwoFieldsAChunkWeaveAsFfmpegWeavesThem) {
  const FieldsCase cases[] = {
      {"fields", 0, false}, {"padded", 13, false}, {"progressive", 0, true}};
  test::TempDir dir;
  for (const FieldsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Raster frames[] = {Banded(0), Banded(1)};
    test::AviLayout written;
    written.width = kWidth;
    written.height = kHeight;
    test::AviStreamLayout stream;
    stream.handler = "MJPG";
    stream.compression = FourCc("MJPG");
    for (const Raster& frame : frames) stream.frames.push_back(Chunk(frame, c));
    written.streams.push_back(stream);
    const Bytes bytes = test::MakeAvi(written).bytes;
    const auto file = dir / (std::string(c.name) + ".avi");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const std::optional<std::vector<Raster>> reference = test::FfmpegPictures(file);
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->size(), 2U);

    // Decoded where they are read, and ahead on the picture workers.
    for (const int workers : {1, test::kSeveralWorkers}) {
      SCOPED_TRACE(workers);
      const test::PictureWorkers threads(workers);
      MemoryRandomAccess source(bytes);
      TLead target;
      ASSERT_EQ(ReadAviFrames(target, source, 1, 100).frames, 2);
      for (int i = 0; i < 2; ++i) {
        const Raster& picture = target.BitmapListItem(i);
        ASSERT_EQ(picture.Width(), kWidth);
        ASSERT_EQ(picture.Height(), kHeight);
        EXPECT_GE(test::Psnr(picture, (*reference)[static_cast<std::size_t>(i)]), 35.0);
        EXPECT_GE(test::Psnr(picture, frames[i]), 30.0);
      }
    }
  }
}

}  // namespace
}  // namespace dw
