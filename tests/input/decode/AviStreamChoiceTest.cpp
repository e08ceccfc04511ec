/*
 * Builds small AVI files in memory and checks which stream is chosen for video and how many frames
 * the file then counts. The table cases turn a list of priorities into a file whose streams differ
 * in length, so one choice is checked twice: as an index from ChooseVideoStream and through the
 * count from AviFrameCount. The other tests pin the count itself, for a late start, an empty
 * stream, an end too large to return, and paths that hold no file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "input/decode/AviFile.h"
#include "input/decode/AviFrameCount.h"
#include "input/decode/MemoryRandomAccess.h"
#include "tests/support/AviFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

struct ChoiceCase {
  const char* name;
  std::vector<std::uint16_t> priorities;  // a video stream each; 0xFFFF stands for audio
  // An index among all the streams, audio included, so {kAudio, 4} expects 1; -1 when there is no
  // video.
  int chosen;
};

// No case can give a video stream this priority, since StreamsFile turns it into audio.
constexpr std::uint16_t kAudio = 0xFFFF;

std::vector<std::uint8_t> StreamsFile(const std::vector<std::uint16_t>& priorities) {
  test::AviLayout layout;
  for (std::size_t i = 0; i < priorities.size(); ++i) {
    // Stream i has i + 2 frames, so the count tells which stream it came from.
    layout.streams.push_back(priorities[i] == kAudio ? test::AudioStream(i + 2)
                                                     : test::VideoStream(i + 2, 8, priorities[i]));
  }
  return test::MakeAvi(layout).bytes;
}

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class AviStreamChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(AviStreamChoiceTest, FirstVideoStreamUnlessALaterOneHasLowerPriority) {
  const ChoiceCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = StreamsFile(c.priorities);
  MemoryRandomAccess source(bytes);
  AviFile avi;
  ASSERT_EQ(avi.Open(source), kAviOk);
  EXPECT_EQ(ChooseVideoStream(avi.Streams()), c.chosen);
  MemoryRandomAccess again(bytes);
  // Undoes the i + 2 of StreamsFile: for {3, 1} stream 1 is chosen and has 3 frames, where stream
  // 0 would give 2.
  EXPECT_EQ(AviFrameCount(again), c.chosen < 0 ? 0 : c.chosen + 2);
}

INSTANTIATE_TEST_SUITE_P(Streams, AviStreamChoiceTest,
                         testing::Values(ChoiceCase{"LowerLaterWins", {3, 1}, 1},
                                         ChoiceCase{"HigherLaterLoses", {1, 3}, 0},
                                         ChoiceCase{"EqualKeepsFirst", {2, 2}, 0},
                                         ChoiceCase{"LowestOfThree", {3, 1, 2}, 1},
                                         // 0x8000 is a high priority only when read unsigned.
                                         ChoiceCase{"PriorityIsUnsigned", {0x8000, 1}, 1},
                                         ChoiceCase{"AudioIsSkipped", {kAudio, 4}, 1},
                                         ChoiceCase{"OnlyAudio", {kAudio}, -1}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                           // The name goes into the test's name unchanged, so it must be unique
                           // and hold only letters, digits and underscores.
                           return info.param.name;
                         });

TEST(AviFrameCountTest, IsTheEndPositionOfTheChosenStream) {
  test::AviLayout layout;
  layout.streams = {test::VideoStream(3)};
  // Three frames from position 5 end at 8, so the start counts as well as the length.
  layout.streams[0].start = 5;
  const std::vector<std::uint8_t> bytes = test::MakeAvi(layout).bytes;
  MemoryRandomAccess source(bytes);
  EXPECT_EQ(AviFrameCount(source), 8);
}

TEST(AviFrameCountTest, AVideoStreamWithoutFramesCountsNothing) {
  test::AviLayout layout;
  // Falling back to the audio stream would give 2 here.
  layout.streams = {test::VideoStream(0), test::AudioStream(2)};
  const std::vector<std::uint8_t> bytes = test::MakeAvi(layout).bytes;
  MemoryRandomAccess source(bytes);
  EXPECT_EQ(AviFrameCount(source), 0);
}

TEST(AviFrameCountTest, AnEndPastTheLargestCountIsAFailure) {
  test::AviLayout layout;
  layout.streams = {test::VideoStream(2)};
  // Two frames more make 0x80000001, which a signed 32-bit count would show as negative; the
  // failure comes back as 0.
  layout.streams[0].start = 0x7FFFFFFFU;
  const std::vector<std::uint8_t> bytes = test::MakeAvi(layout).bytes;
  MemoryRandomAccess source(bytes);
  EXPECT_EQ(AviFrameCount(source), 0);
}

TEST(AviFrameCountTest, ReadsFilesAndRefusesWhatIsNoFile) {
  test::TempDir dir;
  test::AviLayout layout;
  layout.streams = {test::VideoStream(4)};
  const std::vector<std::uint8_t> bytes = test::MakeAvi(layout).bytes;
  const std::filesystem::path file = dir / "clip.avi";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    std::fclose(out);
  }
  EXPECT_EQ(AviFrameCount(file), 4);
  // A missing file and a directory both give 0, the same answer as a video without frames.
  EXPECT_EQ(AviFrameCount(dir / "missing.avi"), 0);
  EXPECT_EQ(AviFrameCount(dir.Path()), 0);
}

}  // namespace
}  // namespace dw
