/*
 * Builds small AVIs in memory, spoils their bytes and checks what AviFile makes of them through
 * OpenedAvi, which opens the bytes and keeps the status. Two outcomes are told apart: a file that
 * merely stops early still opens with the frames it holds, while one whose sizes or indexes
 * contradict each other fails with a status. The tests start from TwoStreams, whose video frames
 * carry their own number as content, so a frame taken from the wrong place shows. Fields to spoil
 * are reached by finding a chunk's name and adding the field's offset in the RIFF or AVI layout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "input/decode/AviFile.h"
#include "input/decode/AviIndex.h"
#include "tests/input/decode/OpenedAvi.h"
#include "tests/support/AviFixture.h"

namespace dw {
namespace {

using test::AviIndexKind;
using test::Find;
using test::Put32;
using Bytes = std::vector<std::uint8_t>;

// Video frame n holds nine bytes of value n + 1, and the odd size puts a pad byte after each
// frame. With framesPerPart 2 the four frames fall into two RIFF parts; 0 keeps them in one.
test::AviLayout TwoStreams(AviIndexKind index, std::size_t framesPerPart = 0) {
  test::AviLayout layout;
  layout.streams = {test::VideoStream(4, 9), test::AudioStream(3)};
  layout.index = index;
  layout.framesPerPart = framesPerPart;
  return layout;
}

// Video chunks of stream 0 whose data ends by `cut`.
std::uint32_t WholeVideoChunks(const test::AviBytes& file, std::size_t cut) {
  std::uint32_t whole = 0;
  for (std::size_t start : file.chunkStarts) {
    if (std::memcmp(file.bytes.data() + start, "00dc", 4) != 0) continue;
    std::uint32_t size = 0;
    // Copied out rather than read through a pointer, since RIFF aligns chunks to 2 bytes only. The
    // field is little-endian, so this holds on a little-endian host.
    std::memcpy(&size, file.bytes.data() + start + 4, 4);
    // The 8 bytes are the chunk's name and size. The pad byte does not count: a 9-byte frame whose
    // chunk starts at 100 is whole from a cut at 117 on, although the padded chunk ends at 118.
    if (start + 8 + size <= cut) ++whole;
  }
  return whole;
}

// A file cut anywhere after its headers, as a recording cut off is, keeps
// the frames whose chunks are whole; indexes written at the end are left
// aside. Cut inside its headers it is damaged.
TEST(AviDamagedTest, TruncationKeepsTheWholeFramesBeforeTheCut) {
  for (AviIndexKind index : {AviIndexKind::kLegacyRelative, AviIndexKind::kLegacyAbsolute,
                             AviIndexKind::kOpenDml, AviIndexKind::kNone}) {
    const test::AviBytes file = test::MakeAvi(TwoStreams(index, 2));
    const std::size_t headersEnd = Find(file.bytes, "movi") + 4;
    // Searching from 1 passes over the RIFF at the start of the file and finds the second part.
    const std::size_t avix = Find(file.bytes, "RIFF", 1);
    for (std::size_t start : file.chunkStarts) {
      // The cuts fall before the chunk, between its name and its size, and one byte into its data,
      // so a 9-byte frame starting here is lost at each of them while those before it stay.
      for (std::size_t cut : {start, start + 4, start + 9}) {
        if (cut >= file.bytes.size()) continue;
        SCOPED_TRACE(testing::Message() << "index " << static_cast<int>(index) << " cut " << cut);
        const Bytes bytes(file.bytes.begin(), file.bytes.begin() + static_cast<long>(cut));
        test::OpenedAvi opened(bytes);
        // Cut where the first RIFF part ends, an OpenDML file still names the
        // indexes of the later parts, past its end.
        const bool indexPastTheEnd =
            index == AviIndexKind::kOpenDml && cut >= avix && cut < avix + 8;
        // A failed open must also leave no streams behind, so a caller cannot go on with half-read
        // headers.
        if (cut < headersEnd || indexPastTheEnd) {
          EXPECT_NE(opened.Status(), kAviOk);
          EXPECT_TRUE(opened.Avi().Streams().empty());
          continue;
        }
        ASSERT_EQ(opened.Status(), kAviOk);
        const std::uint32_t frames = WholeVideoChunks(file, cut);
        EXPECT_EQ(opened.Avi().Length(0), frames);
        // With no whole frame, frames - 1 would wrap round to the largest unsigned value.
        if (frames > 0) {
          EXPECT_EQ(opened.Frame(0, frames - 1), Bytes(9, static_cast<std::uint8_t>(frames)));
        }
      }
    }
  }
}

// One way to spoil a file: the edit is made in place on a fresh two-part file with the given
// index, and status is what opening it must then give.
struct Damage {
  const char* name;
  AviIndexKind index;
  std::function<void(Bytes&)> damage;
  int status;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class AviDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(AviDamageTest, EndsWithAStatus) {
  const Damage& d = GetParam();
  Bytes bytes = test::MakeAvi(TwoStreams(d.index, 2)).bytes;
  d.damage(bytes);
  test::OpenedAvi opened(bytes);
  EXPECT_EQ(opened.Status(), d.status) << AviStatusText(opened.Status());
}

// The size field of the first chunk named `id`, found after `from`.
std::size_t SizeOf(const Bytes& bytes, const char* id, std::size_t from = 0) {
  return Find(bytes, id, from) + 4;
}

// The size field of the LIST whose type is `type`.
std::size_t ListSizeOf(const Bytes& bytes, const char* type) { return Find(bytes, type) - 4; }

constexpr AviIndexKind kRelative = AviIndexKind::kLegacyRelative;
constexpr AviIndexKind kOpenDml = AviIndexKind::kOpenDml;
constexpr AviIndexKind kNone = AviIndexKind::kNone;

// Offsets are sums of layout steps. In idx1, 8 passes the chunk's name and size, 16 the first
// entry, and 8 or 12 reaches the offset or size of the second. In indx and ix00, 8 + 4 is the
// entry count and 8 + 24 the first entry. Their 64-bit file offsets are spoiled in the upper half:
// a 1 written there moves the place by 4 GiB, far past the end.
INSTANTIATE_TEST_SUITE_P(
    Files, AviDamageTest,
    testing::Values(
        Damage{"Empty", kRelative, [](Bytes& b) { b.clear(); }, kAviNotAvi},
        Damage{"WaveForm", kRelative, [](Bytes& b) { std::copy_n("WAVE", 4, b.begin() + 8); },
               kAviNotAvi},
        Damage{"RiffSizeZero", kRelative, [](Bytes& b) { Put32(b, 4, 0); }, kAviDamaged},
        Damage{"HeaderListPastItsParent", kRelative,
               [](Bytes& b) { Put32(b, ListSizeOf(b, "hdrl"), 0xFFFFFFF0U); }, kAviDamaged},
        Damage{"MainHeaderSizeZero", kRelative, [](Bytes& b) { Put32(b, SizeOf(b, "avih"), 0); },
               kAviDamaged},
        Damage{"MainHeaderSizeHuge", kRelative,
               [](Bytes& b) { Put32(b, SizeOf(b, "avih"), 0xFFFFFFFFU); }, kAviDamaged},
        Damage{"StreamHeaderCutShort", kRelative,
               [](Bytes& b) {
                 const std::size_t at = SizeOf(b, "strh");
                 // 40 bytes of header, then a 8-byte filler chunk in the rest.
                 Put32(b, at, 40);
                 // The data starts at at + 4, so after 40 bytes the filler's name stands at at +
                 // 44 and its size at at + 48. Header, filler name and size, and filler data take
                 // 40 + 8 + 8 = 56 bytes, so the chunks after them stay where they were.
                 std::copy_n("JUNK", 4, b.begin() + static_cast<long>(at + 44));
                 Put32(b, at + 48, 8);
               },
               kAviDamaged},
        Damage{"StreamListWithoutHeader", kRelative,
               [](Bytes& b) {
                 // Only the name changes, so the list can still be walked to its end and what
                 // fails is the lack of a header.
                 std::copy_n("JUNK", 4, b.begin() + static_cast<long>(Find(b, "strh")));
               },
               kAviDamaged},
        Damage{"NoHeaderList", kRelative,
               [](Bytes& b) {
                 // This overwrites the type of the list, not a chunk name; the list keeps its size
                 // and the chunks after it their places.
                 std::copy_n("JUNK", 4, b.begin() + static_cast<long>(Find(b, "hdrl")));
               },
               kAviDamaged},
        Damage{"MoviSizeHuge", kRelative,
               [](Bytes& b) { Put32(b, ListSizeOf(b, "movi"), 0xFFFFFFFFU); }, kAviDamaged},
        Damage{"Idx1EntryPastTheFile", kRelative,
               [](Bytes& b) { Put32(b, Find(b, "idx1") + 8 + 16 + 8, 0x7FFFFFF0U); }, kAviDamaged},
        Damage{"Idx1EntrySizePastTheFile", kRelative,
               [](Bytes& b) { Put32(b, Find(b, "idx1") + 8 + 16 + 12, 0xFFFFFFFFU); }, kAviDamaged},
        Damage{"Idx1EntryBeforeTheMovi", kRelative,
               [](Bytes& b) { Put32(b, Find(b, "idx1") + 8 + 16 + 8, 0); }, kAviDamaged},
        Damage{"Idx1PointingAtNothing", kRelative,
               [](Bytes& b) { Put32(b, Find(b, "idx1") + 8 + 8, 3); }, kAviDamaged},
        Damage{"Idx1SizePastTheFile", kRelative,
               [](Bytes& b) { Put32(b, SizeOf(b, "idx1"), 0x10000000U); }, kAviDamaged},
        Damage{"SuperIndexCountPastItsChunk", kOpenDml,
               [](Bytes& b) { Put32(b, Find(b, "indx") + 8 + 4, 0x1000000U); }, kAviDamaged},
        Damage{"SuperIndexEntryPastTheFile", kOpenDml,
               [](Bytes& b) { Put32(b, Find(b, "indx") + 8 + 24 + 4, 1); }, kAviDamaged},
        Damage{"SuperIndexWrongEntrySize", kOpenDml,
               [](Bytes& b) { b.at(Find(b, "indx") + 8) = 2; }, kAviDamaged},
        Damage{"StandardIndexCountPastItsChunk", kOpenDml,
               [](Bytes& b) { Put32(b, Find(b, "ix00") + 8 + 4, 0x20000000U); }, kAviDamaged},
        Damage{"StandardIndexBasePastTheFile", kOpenDml,
               [](Bytes& b) { Put32(b, Find(b, "ix00") + 8 + 16, 0x10); }, kAviDamaged},
        Damage{"StandardIndexEntryPastTheFile", kOpenDml,
               [](Bytes& b) { Put32(b, Find(b, "ix00") + 8 + 24, 0x7FFFFFF0U); }, kAviDamaged},
        Damage{"StandardIndexEntryBeforeTheFile", kOpenDml,
               [](Bytes& b) {
                 // Base 0 and offset 4: the data would start inside the RIFF header.
                 Put32(b, Find(b, "ix00") + 8 + 12, 0);
                 // The entry's offset is added to the base and names the data, not the chunk: 0 +
                 // 4 = 4, and the 8 bytes of name and size before it would begin ahead of the
                 // file's first byte.
                 Put32(b, Find(b, "ix00") + 8 + 24, 4);
               },
               kAviDamaged},
        Damage{"IndexOfUnknownType", kOpenDml,
               [](Bytes& b) { b.at(Find(b, "indx") + 8 + 3) = 0x80; }, kAviDamaged},
        Damage{"ScannedChunkPastItsList", kNone,
               [](Bytes& b) { Put32(b, SizeOf(b, "00dc"), 0x1000U); }, kAviDamaged}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A RIFF size past the end of the file is what a recording cut off leaves;
// the movi list is then scanned, whatever the index says.
TEST(AviDamagedTest, ARiffSizePastTheEndIsAFileCutShort) {
  Bytes bytes = test::MakeAvi(TwoStreams(kRelative)).bytes;
  Put32(bytes, 4, 0xFFFFFFFFU);
  // The same damage as in Idx1PointingAtNothing, which fails there because the RIFF size is sound.
  Put32(bytes, Find(bytes, "idx1") + 8 + 8, 3);  // an entry pointing at nothing
  test::OpenedAvi opened(bytes);
  ASSERT_EQ(opened.Status(), kAviOk);
  EXPECT_EQ(opened.Avi().Length(0), 4U);
  EXPECT_EQ(opened.Frame(0, 3), Bytes(9, 4));
}

// An index reserved but never filled is no index: the frames are still found.
TEST(AviDamagedTest, AnEmptySuperIndexFallsBackToTheMoviLists) {
  Bytes bytes = test::MakeAvi(TwoStreams(kOpenDml, 2)).bytes;
  // Zeroes the entry count of the first super index, the video stream's. The four frames lie in
  // two parts, so finding them all takes the movi lists of both.
  Put32(bytes, Find(bytes, "indx") + 8 + 4, 0);
  test::OpenedAvi opened(bytes);
  ASSERT_EQ(opened.Status(), kAviOk);
  EXPECT_EQ(opened.Avi().Length(0), 4U);
  EXPECT_EQ(opened.Frame(0, 3), Bytes(9, 4));
}

TEST(AviDamagedTest, ListsNestedTooDeepInAScannedMoviFail) {
  // Tries the deepest nesting allowed and one level more, so that a limit off by one in either
  // direction fails. Without an index the lists have to be walked.
  for (int depth : {kMaxAviListDepth, kMaxAviListDepth + 1}) {
    test::AviLayout layout = TwoStreams(kNone);
    layout.recDepth = depth;
    test::OpenedAvi opened(test::MakeAvi(layout).bytes);
    EXPECT_EQ(opened.Status(), depth <= kMaxAviListDepth ? kAviOk : kAviDamaged) << depth;
  }
}

}  // namespace
}  // namespace dw
