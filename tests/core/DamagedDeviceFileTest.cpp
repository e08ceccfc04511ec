/*
 * Starts from a sound two-frame animation, damages a copy of it for each table case, and checks
 * the status of the load and how many frames it keeps. Reading ends at the first bad record and
 * the frames before it stay in the list. In the table, 4 answers data that is cut short or has a
 * wrong magic or header length, 3 a wrong check byte and 6 a refused depth. Two further tests use
 * small picture records to try the depth byte and the reach of the check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Cfilectl.h"
#include "tests/core/DeviceFixtures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using test::Bytes;

// Two 8 x 4 frames of 2 bits: records of 9 + 8 bytes after the 4-byte header.
constexpr std::size_t kRecord = 17;
constexpr std::size_t kFirst = 4;
// 4 + 17 = 21, and the second record ends the file at 38, so a cut to 21 leaves one whole record
// and a cut to 20 leaves none.
constexpr std::size_t kSecond = kFirst + kRecord;

const Raster& FrameA() {
  static const Raster frame = test::LevelPattern(8, 4, 2, 1);
  return frame;
}

const Raster& FrameB() {
  // The other seed makes the frames differ: the first dot is level 0 in FrameA and level 1 here,
  // so keeping the wrong frame would show.
  static const Raster frame = test::LevelPattern(8, 4, 2, 2);
  return frame;
}

const Bytes& GoodAnimation() {
  static const Bytes bytes = test::SavedBytes("good.qma", test::ListOf({FrameA(), FrameB()}));
  return bytes;
}

struct Damage {
  const char* what;
  const char* name;
  std::function<void(Bytes&)> change;
  int status;
  // Whole records ahead of the damage; these must still be in the list after the failure.
  int framesBefore;
};

std::function<void(Bytes&)> CutTo(std::size_t size) {
  return [size](Bytes& b) { b.resize(size); };
}

std::function<void(Bytes&)> SetByte(std::size_t at, std::uint8_t value, std::size_t record = 0) {
  return [=](Bytes& b) {
    b[at] = value;
    // The new value has to be in place before the check byte is worked out. A record length of 0
    // leaves the check byte alone, as needed for the file header, which has none, and for damage
    // to the check byte itself.
    if (record != 0) test::FixCheckByte(b, at < kSecond ? kFirst : kSecond, record);
  };
}

std::function<void(Bytes&)> SetRecordByte(std::size_t at, std::uint8_t value) {
  // The check byte is made right again, so only the changed field counts.
  return SetByte(at, value, kRecord);
}

// Loads through a real file and from memory; both paths must agree.
void ExpectLoad(const Bytes& bytes, const char* name, int status, int frames,
                const std::string& what) {
  SCOPED_TRACE(what);
  const test::Loaded fromMemory = test::LoadBytes(bytes, name);
  EXPECT_EQ(fromMemory.status, status);
  EXPECT_EQ(fromMemory.list.BitmapListCount(), frames);
  if (frames >= 1) {
    EXPECT_EQ(fromMemory.list.BitmapListItem(0), FrameA());
  }

  test::TempDir dir;
  test::WriteBytes(dir / name, bytes);
  CustumFileControl control;
  control.SetFileName(dir / name);
  TLead list;
  TLead scratch;
  EXPECT_EQ(control.LoadFrames(list, scratch), status);
  EXPECT_EQ(list.BitmapListCount(), frames);
}

TEST(DamagedDeviceFile, EachDamageGivesItsStatusAndKeepsTheFramesBefore) {
  // Height byte 200 means 201 rows of 2 bytes, so 402 dot bytes where only 8 are left, and 0xFF in
  // the count's high byte claims 65282 records. Both end as data cut short.
  const Damage cases[] = {
      {"empty animation file", "a.qma", CutTo(0), 4, 0},
      {"1 byte of the file header", "a.qma", CutTo(1), 4, 0},
      {"2 bytes of the file header", "a.qma", CutTo(2), 4, 0},
      {"3 bytes of the file header", "a.qma", CutTo(3), 4, 0},
      {"header only", "a.qma", CutTo(kFirst), 4, 0},
      {"1 byte of a record header", "a.qma", CutTo(kFirst + 1), 4, 0},
      {"3 bytes of a record header", "a.qma", CutTo(kFirst + 3), 4, 0},
      {"8 bytes of a record header", "a.qma", CutTo(kFirst + 8), 4, 0},
      {"record header without dots", "a.qma", CutTo(kFirst + 9), 4, 0},
      {"inside the dots", "a.qma", CutTo(kFirst + 12), 4, 0},
      {"last dot byte missing", "a.qma", CutTo(kSecond - 1), 4, 0},
      {"second record missing", "a.qma", CutTo(kSecond), 4, 1},
      {"inside the second record header", "a.qma", CutTo(kSecond + 5), 4, 1},
      {"inside the second record's dots", "a.qma", CutTo(kSecond + 12), 4, 1},
      {"count above the records present", "a.qma", SetByte(3, 3), 4, 2},
      {"count far above the records present", "a.qma", SetByte(2, 0xFF), 4, 2},
      {"file magic Qa", "a.qma", SetByte(0, 'Q'), 4, 0},
      {"file magic qm", "a.qma", SetByte(1, 'm'), 4, 0},
      {"picture file given as animation", "a.qma",
       [](Bytes& b) { b.erase(b.begin(), b.begin() + 4); }, 4, 0},
      {"record magic am", "a.qma", SetRecordByte(kFirst, 'a'), 4, 0},
      {"record magic qa", "a.qma", SetRecordByte(kFirst + 1, 'a'), 4, 0},
      {"second record magic", "a.qma", SetRecordByte(kSecond + 1, 'M'), 4, 1},
      {"header length 0", "a.qma", SetRecordByte(kFirst + 2, 0), 4, 0},
      {"header length 8", "a.qma", SetRecordByte(kFirst + 2, 8), 4, 0},
      {"second header length 8", "a.qma", SetRecordByte(kSecond + 2, 8), 4, 1},
      {"wrong check byte", "a.qma", SetByte(kFirst + 3, 0), 3, 0},
      {"second record's check byte", "a.qma", SetByte(kSecond + 3, 0x5A), 3, 1},
      {"depth of 3 bits", "a.qma", SetRecordByte(kFirst + 7, 7), 6, 0},
      {"second record's depth of 0 bits", "a.qma", SetRecordByte(kSecond + 7, 0), 6, 1},
      {"height beyond the file", "a.qma", SetRecordByte(kSecond + 6, 200), 4, 1},
      {"picture file cut in its header", "a.qml",
       [](Bytes& b) {
         // Without the 4-byte file header the first record starts at 0, as in a picture file; 8
         // bytes are one short of its record header.
         b.erase(b.begin(), b.begin() + 4);
         b.resize(8);
       },
       4, 0},
      {"picture file cut in its dots", "a.qml",
       [](Bytes& b) {
         b.erase(b.begin(), b.begin() + 4);
         b.resize(12);
       },
       4, 0},
      {"empty picture file", "a.qml", CutTo(0), 4, 0},
      {"animation given as picture file", "a.qml", [](Bytes&) {}, 4, 0},
  };
  for (const Damage& c : cases) {
    Bytes bytes = GoodAnimation();
    c.change(bytes);
    ExpectLoad(bytes, c.name, c.status, c.framesBefore, c.what);
  }
  // The sound file must pass the same checks, or the failures above could come from a reader that
  // refuses everything.
  ExpectLoad(GoodAnimation(), "a.qma", 0, 2, "undamaged");
}

TEST(DamagedDeviceFile, OnlyDepthBytesOfWholeBitsPerDotAreRead) {
  for (int value = 0; value < 256; ++value) {
    // One dot; its single data byte is there for every accepted depth.
    Bytes record = {'q', 'm', 9, 0, 0, 0, 0, static_cast<std::uint8_t>(value), 0, 0xFF};
    test::FixCheckByte(record, 0, record.size());
    // The highest set bit gives the depth, which must be 1, 2, 4 or 8 bits: 1 is 1 bit, 2 to 3 are
    // 2, 8 to 15 are 4, and 128 and up are 8. So 5 (3 bits) and 64 (7 bits) give status 6, and so
    // does 0.
    const bool accepted =
        value == 1 || (value >= 2 && value <= 3) || (value >= 8 && value <= 15) || value >= 128;
    const test::Loaded loaded = test::LoadBytes(record, "d.qml");
    EXPECT_EQ(loaded.status, accepted ? 0 : 6) << "depth byte " << value;
    EXPECT_EQ(loaded.list.BitmapListCount(), accepted ? 1 : 0) << "depth byte " << value;
  }
}

TEST(DamagedDeviceFile, AnyChangedRecordByteFailsTheCheck) {
  // 13 x 3 dots of 2 bits: twelve dot bytes, each row's last one with spare
  // bits that the check still covers.
  const Bytes good = test::SavedBytes("c.qml", test::ListOf({test::LevelPattern(13, 3, 2)}));
  ASSERT_EQ(good.size(), 9U + 12U);
  // Bytes 3 (check), 4 (ignored colour copy), 8 and every dot byte: none
  // changes how the record is read, so only the check can catch them.
  std::vector<std::size_t> positions = {3, 4, 8};
  for (std::size_t i = 9; i < good.size(); ++i) positions.push_back(i);
  for (const std::size_t at : positions) {
    for (const std::uint8_t flip : {0x01, 0x40, 0xFF}) {
      Bytes bytes = good;
      // No flip value is 0, so the byte really changes, and the check byte is not made right again
      // afterwards.
      bytes[at] ^= flip;
      const test::Loaded loaded = test::LoadBytes(bytes, "c.qml");
      EXPECT_EQ(loaded.status, 3) << "byte " << at << " xor " << int{flip};
      EXPECT_EQ(loaded.list.BitmapListCount(), 0);
    }
  }
}

}  // namespace
}  // namespace dw
