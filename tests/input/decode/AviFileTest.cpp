/*
 * Writes AVIs with known streams through the fixture, opens them with AviFile and compares
 * headers, stream lengths, chunk positions and frame bytes with what was written. The same content
 * is laid out with a legacy index, an OpenDML index or none, in one or several RIFF parts, since
 * the frames found must not depend on the layout. Positions run from the stream's start for its
 * length, and a position outside that range or an unknown stream gives kAviNoFrame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "input/decode/AviFile.h"
#include "input/decode/RiffChunk.h"
#include "tests/input/decode/OpenedAvi.h"
#include "tests/support/AviFixture.h"

namespace dw {
namespace {

using test::AviIndexKind;
using test::AviLayout;
using test::AviStreamLayout;

// Frames of uneven sizes, so that pad bytes matter, with a dropped frame.
AviStreamLayout MixedVideo() {
  // Frames 1 and 4, of 3 and 101 bytes, are odd and need a pad byte; a reader that forgets it
  // looks for the next chunk one byte early. Frame 2 is an empty chunk, which still takes a
  // number. Frames 1 and 3 are marked as no key frames.
  AviStreamLayout video = test::VideoStream(5);
  video.frames[1] = {7, 7, 7};
  video.frames[2] = {};
  video.frames[4] = std::vector<std::uint8_t>(101, 9);
  video.deltaFrames = {1, 3};
  return video;
}

// One way to lay out the same streams. A framesPerPart of 0 keeps all frames in one RIFF part, 2
// spreads five frames over three; recDepth is how deep the chunks are nested in rec lists.
struct Layout {
  const char* name;
  AviIndexKind index;
  std::size_t framesPerPart;
  int recDepth;
  // Frames whose key-frame flags come from an index; a scan cannot tell.
  std::size_t flagged;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class AviLayoutTest : public testing::TestWithParam<Layout> {};

// Every way of finding the frames gives the same frames, audio interleaved.
TEST_P(AviLayoutTest, ReadsEveryFrameOfEveryStream) {
  const Layout& layout = GetParam();
  AviLayout written;
  written.streams = {MixedVideo(), test::AudioStream(4)};
  written.index = layout.index;
  written.framesPerPart = layout.framesPerPart;
  written.recDepth = layout.recDepth;
  test::OpenedAvi opened(test::MakeAvi(written).bytes);
  ASSERT_EQ(opened.Status(), kAviOk);
  const AviFile& avi = opened.Avi();
  ASSERT_EQ(avi.Streams().size(), 2U);
  ASSERT_EQ(avi.Length(0), 5U);
  for (std::size_t f = 0; f < 5; ++f) {
    SCOPED_TRACE(f);
    AviChunk chunk;
    ASSERT_EQ(avi.FrameChunk(0, f, chunk), kAviOk);
    EXPECT_EQ(chunk.size, written.streams[0].frames[f].size());
    // Frames from flagged on were found by a scan and count as key frames. With flagged 2, the
    // legacy index covers only the first part: frame 1 is reported as a delta frame, but frame 3,
    // just as much a delta frame, as a key frame. With 5 both are delta frames, with 0 neither.
    EXPECT_EQ(chunk.keyFrame, f >= layout.flagged || (f != 1 && f != 3));
    // Starts with a byte in it, so that reading the dropped frame must empty the buffer and not
    // merely succeed.
    std::vector<std::uint8_t> bytes{1};
    ASSERT_EQ(avi.ReadFrame(0, f, bytes), kAviOk);
    EXPECT_EQ(bytes, written.streams[0].frames[f]);
  }
  AviChunk chunk;
  // One position past the last frame, then one stream past the last; both are refused with the
  // same status.
  EXPECT_EQ(avi.FrameChunk(0, 5, chunk), kAviNoFrame);
  EXPECT_EQ(avi.FrameChunk(2, 0, chunk), kAviNoFrame);
  // An audio stream counts samples; its chunks are still found in order.
  EXPECT_EQ(avi.Length(1), 64U);
  // The position given here is the number of the chunk, 3 for the fourth, although the length
  // above is in samples.
  EXPECT_EQ(opened.Frame(1, 3), written.streams[1].frames[3]);
}

// Idx1AndScannedAvixParts mixes both ways in one file: the index gives the two frames of the first
// part, the scan those of the later parts.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AviLayoutTest,
    testing::Values(Layout{"Idx1Relative", AviIndexKind::kLegacyRelative, 0, 0, 5},
                    Layout{"Idx1Absolute", AviIndexKind::kLegacyAbsolute, 0, 0, 5},
                    Layout{"Idx1WithRecLists", AviIndexKind::kLegacyRelative, 0, 1, 5},
                    Layout{"Idx1AndScannedAvixParts", AviIndexKind::kLegacyRelative, 2, 0, 2},
                    Layout{"OpenDmlOnePart", AviIndexKind::kOpenDml, 0, 0, 5},
                    Layout{"OpenDmlThreeParts", AviIndexKind::kOpenDml, 2, 0, 5},
                    Layout{"NoIndex", AviIndexKind::kNone, 0, 0, 0},
                    Layout{"NoIndexRecLists", AviIndexKind::kNone, 0, 2, 0},
                    Layout{"NoIndexThreeParts", AviIndexKind::kNone, 2, 0, 0}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

// Uses values that differ from one another, so that a field read from the wrong offset or the
// wrong stream shows.
TEST(AviFileTest, KeepsTheHeadersAndTheFormat) {
  AviLayout written;
  written.width = 6;
  written.height = 3;
  AviStreamLayout video = test::VideoStream(2, 54, 7);
  video.handler = "MJPG";
  video.scale = 1001;
  video.rate = 30000;
  video.start = 4;
  // Ends in a zero and has one inside, so a reader that trims zeros or stops at one loses bytes.
  // The 40-byte bitmap header and these 8 make the 48 bytes of format expected below.
  video.formatExtra = {1, 2, 3, 0, 4, 5, 6, 0};
  written.streams = {test::AudioStream(1), video};
  test::OpenedAvi opened(test::MakeAvi(written).bytes);
  ASSERT_EQ(opened.Status(), kAviOk);
  const AviFile& avi = opened.Avi();

  // The main header is kept as it stands: a time base of 1001/30000 would give about 33367
  // microseconds.
  EXPECT_EQ(avi.MainHeader().dwMicroSecPerFrame, 33333U);
  EXPECT_EQ(avi.MainHeader().dwStreams, 2U);
  // The time base is the first video stream's, though audio comes first.
  EXPECT_EQ(avi.Info().dwStreams, 2U);
  EXPECT_EQ(avi.Info().dwScale, 1001U);
  EXPECT_EQ(avi.Info().dwRate, 30000U);
  EXPECT_EQ(avi.Info().dwWidth, 6U);
  EXPECT_EQ(avi.Info().dwHeight, 3U);

  const AviStream& stream = avi.Streams()[1];
  EXPECT_EQ(stream.header.fccType, FourCc("vids"));
  EXPECT_EQ(stream.header.fccHandler, FourCc("MJPG"));
  EXPECT_EQ(stream.header.wPriority, 7);
  EXPECT_EQ(stream.header.dwStart, 4U);
  EXPECT_EQ(stream.header.dwLength, 2U);
  EXPECT_EQ(stream.header.rcFrame.right, 6);
  EXPECT_EQ(stream.header.rcFrame.bottom, 3);
  ASSERT_EQ(stream.format.size(), 48U);
  EXPECT_EQ(stream.format[40], 1);
  EXPECT_EQ(stream.format[47], 0);
  ASSERT_TRUE(stream.bitmap.has_value());
  EXPECT_EQ(stream.bitmap->biWidth, 6);
  EXPECT_EQ(stream.bitmap->biHeight, 3);
  EXPECT_EQ(stream.bitmap->biBitCount, 24);
  // Only a video format is read as a bitmap header; the audio format is still kept as bytes.
  EXPECT_FALSE(avi.Streams()[0].bitmap.has_value());
  EXPECT_EQ(avi.Streams()[0].format.size(), 18U);
}

// Positions count from the stream's start, as the stream functions number them.
TEST(AviFileTest, PositionsStartAtTheStreamStart) {
  AviLayout written;
  AviStreamLayout video = test::VideoStream(3);
  // Three frames from 10 on take positions 10 to 12, so 9 and 13 are the nearest ones outside.
  // Length stays a count, 3, and not the end position.
  video.start = 10;
  written.streams = {video};
  test::OpenedAvi opened(test::MakeAvi(written).bytes);
  ASSERT_EQ(opened.Status(), kAviOk);
  const AviFile& avi = opened.Avi();
  EXPECT_EQ(avi.Start(0), 10U);
  EXPECT_EQ(avi.Length(0), 3U);
  EXPECT_EQ(opened.Frame(0, 10), video.frames[0]);
  EXPECT_EQ(opened.Frame(0, 12), video.frames[2]);
  AviChunk chunk;
  EXPECT_EQ(avi.FrameChunk(0, 9, chunk), kAviNoFrame);
  EXPECT_EQ(avi.FrameChunk(0, 13, chunk), kAviNoFrame);
}

// The expected length is the smaller of dwLength, which the header claims, and frames, which are
// written.
struct LengthCase {
  const char* name;
  std::uint32_t dwLength;
  std::size_t frames;
  std::uint32_t length;
  std::uint32_t sampleSize = 0;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class AviLengthTest : public testing::TestWithParam<LengthCase> {};

// A header that promises more frames than the index holds gets the index's
// count, also when it gives a sample size, which video goes without; frames
// past a shorter header length are not part of the stream.
TEST_P(AviLengthTest, LengthIsTheHeaderHeldAgainstTheIndex) {
  const LengthCase& c = GetParam();
  for (AviIndexKind index :
       {AviIndexKind::kLegacyRelative, AviIndexKind::kOpenDml, AviIndexKind::kNone}) {
    AviLayout written;
    written.index = index;
    written.streams = {test::VideoStream(c.frames)};
    written.streams[0].length = c.dwLength;
    written.streams[0].sampleSize = c.sampleSize;
    test::OpenedAvi opened(test::MakeAvi(written).bytes);
    ASSERT_EQ(opened.Status(), kAviOk);
    EXPECT_EQ(opened.Avi().Length(0), c.length);
    AviChunk chunk;
    // The first position past the length must be refused even where a chunk exists for it: with a
    // header length of 2 and five chunks, position 2 has data but is not in the stream.
    EXPECT_EQ(opened.Avi().FrameChunk(0, c.length, chunk), kAviNoFrame);
  }
}

// A header length of zero is taken at its word: the stream is empty although four chunks are
// there.
INSTANTIATE_TEST_SUITE_P(Lengths, AviLengthTest,
                         testing::Values(LengthCase{"PastTheIndex", 0xFFFFFFFFU, 3, 3},
                                         LengthCase{"ShorterThanTheIndex", 2, 5, 2},
                                         LengthCase{"Zero", 0, 4, 0},
                                         LengthCase{"SameAsTheIndex", 4, 4, 4},
                                         LengthCase{"SamplesPastTheIndex", 0x7FFFFFFFU, 3, 3, 24}));

}  // namespace
}  // namespace dw
