/*
 * Pins down the byte layout of picture and animation files and what the reader makes of it. Frames
 * built by the fixtures are saved to bytes, which are compared with known values or edited and
 * loaded again from memory. A picture file is one bare record; an animation is a 4-byte header
 * with a count, followed by such records. An edit inside a record needs its check byte repaired
 * before loading. Saving takes size and depth from the list's current picture, so the list index
 * matters before a save.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Cfilectl.h"
#include "core/MemoryByteSource.h"
#include "tests/core/DeviceFixtures.h"

namespace dw {
namespace {

using test::Bytes;

// A row of 160 dots at 2 bits takes 40 bytes, so 54 rows give 2160, and the 9-byte record header
// brings the file to 2169.
TEST(DeviceFileFormat, FullLevelPictureFileHasTheKnownBytes) {
  const Bytes bytes =
      test::SavedBytes("full.qml", test::ListOf({test::UniformFrame(160, 54, 2, 3)}));
  ASSERT_EQ(bytes.size(), 2169U);
  // After the magic come the header length 9, the check byte, the colour code, width and height
  // each less one (0x9F is 159, 0x35 is 53), the highest level 3 for 2 bits, and the colour code
  // again.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9),
            (Bytes{0x71, 0x6D, 0x09, 0x43, 0x3F, 0x9F, 0x35, 0x03, 0x3F}));
  EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.end()), Bytes(2160, 0x00));
}

// 4 + 30 x 2169 = 65074 bytes. The count is stored high byte first, 0x00 0x1E for 30, and each
// record equals the picture file of the same frame.
TEST(DeviceFileFormat, ThirtyFrameAnimationIsHeaderAndThirtyRecords) {
  const Bytes record =
      test::SavedBytes("full.qml", test::ListOf({test::UniformFrame(160, 54, 2, 3)}));
  TLead list;
  for (int i = 0; i < 30; ++i) list.InsertBitmapListItem(-1, test::UniformFrame(160, 54, 2, 3));
  const Bytes bytes = test::SavedBytes("full.qma", list);
  ASSERT_EQ(bytes.size(), 65074U);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x71, 0x61, 0x00, 0x1E}));
  for (int i = 0; i < 30; ++i) {
    const auto start = bytes.begin() + 4 + i * 2169;
    EXPECT_EQ(Bytes(start, start + 2169), record) << "record " << i;
  }
}

TEST(DeviceFileFormat, BlackDotsAreStoredAsSetBits) {
  const Bytes bytes =
      test::SavedBytes("black.qml", test::ListOf({test::UniformFrame(160, 54, 2, 0)}));
  ASSERT_EQ(bytes.size(), 2169U);
  EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.end()), Bytes(2160, 0xFF));
}

TEST(DeviceFileFormat, DotsArePackedFirstDotHighestAndInverted) {
  Raster picture(5, 2, 2);
  const int levels[2][5] = {{0, 1, 2, 3, 1}, {3, 3, 0, 0, 2}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) picture.SetIndex(x, y, static_cast<std::uint8_t>(levels[y][x]));
  }
  const Bytes bytes = test::SavedBytes("p.qml", test::ListOf({picture}), 0x12);
  // Rows of two bytes; the spare dots of each row's last byte are stored as
  // black (set bits).
  ASSERT_EQ(bytes.size(), 9U + 4U);
  EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 9), (Bytes{0x12, 4, 1, 3, 0x12}));
  // Row 0 packs levels 0, 1, 2, 3 as 00 01 10 11 = 0x1B and its fifth dot as 01 in the top bits,
  // 0x40. Inverted they are 0xE4 and 0xBF, which also turns the spare zero bits into ones.
  EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.end()),
            (Bytes{static_cast<std::uint8_t>(~0x1B), static_cast<std::uint8_t>(~0x40),
                   static_cast<std::uint8_t>(~0xF0), static_cast<std::uint8_t>(~0x80)}));
}

struct RoundTrip {
  int bits;
  int width;
  int height;
  // Bytes in a row, rounded up to a whole byte: 13 dots of 4 bits are 52 bits, so 7 bytes.
  int rowLength;
};

TEST(DeviceFileFormat, FramesComeBackAtEveryDepthAndWidth) {
  // A width or height of 256 still fits its single byte, since the byte holds the size less one,
  // here 255.
  const RoundTrip cases[] = {
      {1, 8, 8, 1},     {1, 1, 1, 1},     {1, 9, 3, 2},       {1, 256, 2, 32},
      {2, 13, 5, 4},    {2, 160, 54, 40}, {2, 3, 1, 1},       {4, 13, 4, 7},
      {4, 256, 3, 128}, {8, 13, 2, 13},   {8, 256, 256, 256},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << " x " << c.height);
    const TLead list = test::ListOf({test::LevelPattern(c.width, c.height, c.bits, 1),
                                     test::LevelPattern(c.width, c.height, c.bits, 2)});
    const Bytes bytes = test::SavedBytes("r.qma", list, 0x2A);
    ASSERT_EQ(bytes.size(), 4U + 2U * (9U + static_cast<std::size_t>(c.height) * c.rowLength));

    const test::Loaded loaded = test::LoadBytes(bytes, "r.qma");
    ASSERT_EQ(loaded.status, 0);
    ASSERT_EQ(loaded.list.BitmapListCount(), 2);
    EXPECT_EQ(loaded.colorCode, 0x2A);
    for (int i = 0; i < 2; ++i) {
      const Raster& frame = loaded.list.BitmapListItem(i);
      EXPECT_EQ(frame.Bits(), c.bits);
      EXPECT_EQ(frame.Palette(), GreyPalette(c.bits));
      EXPECT_EQ(frame, list.BitmapListItem(i)) << "frame " << i;
    }
  }
}

TEST(DeviceFileFormat, LoadedFramesUseTheGreysOfTheirDepth) {
  const test::Loaded loaded = test::LoadBytes(
      test::SavedBytes("g.qml", test::ListOf({test::LevelPattern(4, 4, 4)})), "G.QML");
  ASSERT_EQ(loaded.status, 0);
  const Raster& frame = loaded.list.Bitmap();
  ASSERT_EQ(frame.Palette().size(), 16U);
  // The 16 greys run from 0 to 255 in steps of 255 / 15 = 17.
  EXPECT_EQ(frame.Palette()[1], (Rgb{17, 17, 17}));
  EXPECT_EQ(frame.Palette()[15], (Rgb{255, 255, 255}));
}

TEST(DeviceFileFormat, LevelIsTheBlueComponentOverTheLevelWidth) {
  // A 2-bit picture drawn with a dim background colour, as the save flow
  // hands it over when blue level 3 is small.
  Raster dim(4, 1, 2);
  // Four levels divide the 256 blue values into widths of 64: blues 0, 50, 100 and 150 give levels
  // 0, 0, 1 and 2, whatever index the dots had.
  dim.Palette() = {{0, 0, 0}, {200, 9, 50}, {0, 200, 100}, {255, 255, 150}};
  for (int x = 0; x < 4; ++x) dim.SetIndex(x, 0, static_cast<std::uint8_t>(x));
  // A colour picture after it gives its blue component; red and green do
  // not count.
  Raster rgb(4, 1, 24);
  const std::uint8_t blues[] = {63, 64, 191, 192};
  for (int x = 0; x < 4; ++x) rgb.Set(x, 0, {255, 255, blues[x]});

  const test::Loaded loaded =
      test::LoadBytes(test::SavedBytes("d.qma", test::ListOf({dim, rgb})), "d.qma");
  ASSERT_EQ(loaded.status, 0);
  ASSERT_EQ(loaded.list.BitmapListCount(), 2);
  const int dimLevels[] = {0, 0, 1, 2};
  const int rgbLevels[] = {0, 1, 2, 3};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(loaded.list.BitmapListItem(0).IndexAt(x, 0), dimLevels[x]) << x;
    EXPECT_EQ(loaded.list.BitmapListItem(1).IndexAt(x, 0), rgbLevels[x]) << x;
  }
}

TEST(DeviceFileFormat, SizeAndDepthComeFromTheCurrentPicture) {
  // The current picture is the second; the first is cut to its size and
  // the third padded with black.
  TLead list = test::ListOf({test::UniformFrame(6, 3, 2, 2), test::UniformFrame(4, 2, 2, 1),
                             test::UniformFrame(2, 1, 1, 1)});
  list.SetBitmapListIndex(1);
  const test::Loaded loaded = test::LoadBytes(test::SavedBytes("s.qma", list), "s.qma");
  ASSERT_EQ(loaded.status, 0);
  ASSERT_EQ(loaded.list.BitmapListCount(), 3);
  EXPECT_EQ(loaded.list.BitmapListItem(0), test::UniformFrame(4, 2, 2, 2));
  EXPECT_EQ(loaded.list.BitmapListItem(1), test::UniformFrame(4, 2, 2, 1));
  // Only the two dots of the 2 x 1 picture are set; the other six rest on a new Raster starting at
  // level 0, black.
  Raster padded(4, 2, 2);
  // A 1-bit dot at level 1 is white: blue 255 is level 3 at 2 bits.
  padded.SetIndex(0, 0, 3);
  padded.SetIndex(1, 0, 3);
  EXPECT_EQ(loaded.list.BitmapListItem(2), padded);
  // The list's current picture stays current.
  EXPECT_EQ(list.BitmapListIndex(), 1);
}

TEST(DeviceFileFormat, PictureFileHoldsOnlyTheFirstPicture) {
  const TLead list = test::ListOf({test::LevelPattern(8, 2, 2, 1), test::LevelPattern(8, 2, 2, 2)});
  const test::Loaded loaded = test::LoadBytes(test::SavedBytes("one.qml", list), "one.qml");
  ASSERT_EQ(loaded.status, 0);
  ASSERT_EQ(loaded.list.BitmapListCount(), 1);
  EXPECT_EQ(loaded.list.Bitmap(), list.BitmapListItem(0));
}

TEST(DeviceFileFormat, ColourCodeIsStoredAsItsLowByteAndReadFromEachRecordsSecondCopy) {
  const Bytes bytes = test::SavedBytes("c.qma", test::ListOf({test::LevelPattern(3, 3, 2)}), 0x13F);
  EXPECT_EQ(bytes[4 + 4], 0x3F);
  EXPECT_EQ(bytes[4 + 8], 0x3F);

  // Each record's second copy is the one taken, and the last record wins.
  Bytes two = test::SavedBytes(
      "c.qma", test::ListOf({test::LevelPattern(3, 3, 2), test::LevelPattern(3, 3, 2, 5)}), 7);
  const std::size_t record = 9 + 3;
  // Four different values show which copy is read: the first copies, 50 and 60, must appear
  // nowhere in the result.
  two[4 + 4] = 50;
  two[4 + 8] = 51;
  two[4 + record + 4] = 60;
  two[4 + record + 8] = 61;
  // The check covers the colour bytes too, so without this the load would stop with status 3.
  test::FixCheckByte(two, 4, record);
  test::FixCheckByte(two, 4 + record, record);
  CustumFileControl control;
  control.SetFileName("c.qma");
  MemoryByteSource source(two.data(), two.size());
  TLead list;
  TLead scratch;
  ASSERT_EQ(control.LoadFrames(source, list, scratch), 0);
  EXPECT_EQ(control.ColorCode, 61);
  EXPECT_EQ(control.FrameCodes(), (std::vector<std::uint8_t>{51, 61}));
}

TEST(DeviceFileFormat, SpareBitsAtRowEndsAreIgnoredOnReading) {
  // 13 dots of 2 bits: four bytes a row, the last holding one dot.
  const Raster picture = test::LevelPattern(13, 2, 2, 3);
  Bytes bytes = test::SavedBytes("w.qml", test::ListOf({picture}));
  ASSERT_EQ(bytes.size(), 9U + 2 * 4);
  for (int row = 0; row < 2; ++row) {
    // 26 of the row's 32 bits are used: 0xC0 covers the thirteenth dot and 0x3F the six spare
    // bits.
    std::uint8_t& last = bytes[9 + row * 4 + 3];
    EXPECT_EQ(last & 0x3F, 0x3F) << "spare bits are written set";
    last = static_cast<std::uint8_t>(last & 0xC0);
  }
  test::FixCheckByte(bytes, 0, bytes.size());
  const test::Loaded loaded = test::LoadBytes(bytes, "w.qml");
  ASSERT_EQ(loaded.status, 0);
  EXPECT_EQ(loaded.list.Bitmap(), picture);
}

TEST(DeviceFileFormat, LongerRecordHeaderMovesTheDotsButNotTheNextRecord) {
  // Header length 11: the reader still takes 9 header bytes and the dot
  // data from the file, and the dots from offset 11 of the record; dots
  // beyond the record's end read as black.
  const Raster first = test::LevelPattern(8, 3, 2, 1);  // rows of 2 bytes
  const Raster second = test::LevelPattern(8, 3, 2, 2);
  Bytes bytes = test::SavedBytes("h.qma", test::ListOf({first, second}));
  const std::size_t record = 9 + 6;
  // Starting at 11 rather than 9 skips 2 bytes, which is exactly one row here, so row y of the
  // result is row y + 1 of the picture and the last row is black.
  bytes[4 + 2] = 11;
  // The check runs over the record's real 15 bytes, not over the longer length its header now
  // implies.
  test::FixCheckByte(bytes, 4, record);

  const test::Loaded loaded = test::LoadBytes(bytes, "h.qma");
  ASSERT_EQ(loaded.status, 0);
  ASSERT_EQ(loaded.list.BitmapListCount(), 2);
  Raster shifted(8, 3, 2);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (y < 2) shifted.SetIndex(x, y, first.IndexAt(x, y + 1));
    }
  }
  EXPECT_EQ(loaded.list.BitmapListItem(0), shifted);
  EXPECT_EQ(loaded.list.BitmapListItem(1), second);
}

// A count of 0 is a good load with an empty list, and the two bytes after the header are not taken
// for a broken record.
TEST(DeviceFileFormat, HeaderCountZeroLoadsNoFrames) {
  const test::Loaded loaded = test::LoadBytes({'q', 'a', 0, 0, 0xAA, 0xBB}, "z.qma");
  EXPECT_EQ(loaded.status, 0);
  EXPECT_EQ(loaded.list.BitmapListCount(), 0);
}

TEST(DeviceFileFormat, BytesAfterTheLastRecordAreIgnored) {
  const Raster picture = test::LevelPattern(5, 5, 4);
  for (const char* name : {"t.qml", "t.qma"}) {
    Bytes bytes = test::SavedBytes(name, test::ListOf({picture}));
    // The tail looks like a record with header length 0, which would give status 4 if it were read
    // as one. The count of 1, or the picture kind, ends the reading before it.
    bytes.insert(bytes.end(), {'q', 'm', 0, 1, 2});
    const test::Loaded loaded = test::LoadBytes(bytes, name);
    ASSERT_EQ(loaded.status, 0) << name;
    EXPECT_EQ(loaded.list.Bitmap(), picture) << name;
  }
}

TEST(DeviceFileFormat, LoadingEmptiesTheListAndReleasesTheScratchPicture) {
  const Bytes bytes = test::SavedBytes("e.qma", test::ListOf({test::LevelPattern(4, 4, 2)}));
  CustumFileControl control;
  control.SetFileName("e.qma");
  TLead list = test::ListOf({test::UniformFrame(2, 2, 2, 1), test::UniformFrame(2, 2, 2, 2)});
  TLead scratch;
  MemoryByteSource source(bytes.data(), bytes.size());
  ASSERT_EQ(control.LoadFrames(source, list, scratch), 0);
  EXPECT_EQ(list.BitmapListCount(), 1);
  EXPECT_FALSE(scratch.HasBitmap());
  // These fields hold the real size, not the stored size less one. A row of 4 dots takes 1 byte,
  // so the record is 9 + 4 = 13 bytes.
  EXPECT_EQ(control.Width, 4);
  EXPECT_EQ(control.Height, 4);
  EXPECT_EQ(control.Bits, 2);
  EXPECT_EQ(control.RecordSize(), 9 + 4);
}

}  // namespace
}  // namespace dw
