#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "input/decode/AviScanSource.h"
#include "input/decode/MemoryRandomAccess.h"

namespace dw {
namespace {

using Clock = std::chrono::steady_clock;

// Bytes in memory, counting the reads that reach them.
class CountedSource : public RandomAccess {
 public:
  explicit CountedSource(std::span<const std::uint8_t> bytes) : memory_(bytes) {}
  std::uint64_t Size() const override { return memory_.Size(); }
  bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
    ++reads;
    return memory_.ReadAt(offset, data, size);
  }
  int reads = 0;

 private:
  MemoryRandomAccess memory_;
};

std::vector<std::uint8_t> Numbered(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
  return bytes;
}

// Every read gives the source's own bytes, wherever it falls against the
// blocks: inside one, across two, larger than one, empty, at and past the end.
TEST(AviScanSource, GivesTheSourcesBytesWhereverAReadFalls) {
  const std::vector<std::uint8_t> bytes = Numbered(700'000);
  struct Read {
    std::uint64_t offset;
    std::size_t size;
    bool ok;
  };
  const Read reads[] = {
      {0, 12, true},      {8, 8, true},        {262'140, 8, true}, {100, 300'000, true},
      {699'992, 8, true}, {699'996, 8, false}, {700'000, 0, true}, {700'001, 0, false},
      {400'000, 0, true}, {1, 699'999, true},  {262'144, 4, true}, {0, 700'001, false},
  };
  CountedSource counted(bytes);
  AviScanSource scan(counted, Clock::now() + std::chrono::hours(1));
  EXPECT_EQ(scan.Size(), bytes.size());
  for (const Read& r : reads) {
    SCOPED_TRACE(testing::Message() << r.offset << "+" << r.size);
    std::vector<std::uint8_t> got(r.size + 1, 0xEE);
    ASSERT_EQ(scan.ReadAt(r.offset, got.data(), r.size), r.ok);
    if (!r.ok) continue;
    EXPECT_TRUE(std::equal(got.begin(), got.end() - 1, bytes.begin() + r.offset));
    EXPECT_EQ(got.back(), 0xEE);
  }
  EXPECT_FALSE(scan.TimedOut());
}

// A walk over small chunk headers reads the source a block at a time, not
// once a header.
TEST(AviScanSource, AWalkOfSmallReadsReadsTheSourceInBlocks) {
  const std::vector<std::uint8_t> bytes = Numbered(1 << 20);
  CountedSource counted(bytes);
  AviScanSource scan(counted, Clock::now() + std::chrono::hours(1));
  std::uint8_t header[8];
  for (std::uint64_t at = 0; at + 8 <= bytes.size(); at += 16) {
    ASSERT_TRUE(scan.ReadAt(at, header, sizeof header));
  }
  EXPECT_LE(counted.reads, 8);
}

// Past the deadline no read reaches the source, and the scan says why.
TEST(AviScanSource, ReadsFailOnceTheDeadlineHasPassed) {
  const std::vector<std::uint8_t> bytes = Numbered(1000);
  CountedSource counted(bytes);
  AviScanSource scan(counted, Clock::now() - std::chrono::milliseconds(1));
  std::uint8_t header[8];
  EXPECT_FALSE(scan.ReadAt(0, header, sizeof header));
  EXPECT_TRUE(scan.TimedOut());
  EXPECT_EQ(counted.reads, 0);
}

}  // namespace
}  // namespace dw
