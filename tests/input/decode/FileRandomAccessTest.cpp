/*
 * Tests reading a file by offset: one case places a marker beyond the 32-bit range and probes both
 * sides of the file's end, the other opens paths that hold no regular file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include "input/decode/FileRandomAccess.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// A sparse file of 5 GB: reads past 4 GB must reach their bytes without the
// file being loaded.
TEST(FileRandomAccessTest, ReadsAtOffsetsPastFourGigabytes) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "large.avi";
  constexpr std::uint64_t kFar = std::uint64_t{9} << 29;  // 4.5 GB
  constexpr std::uint64_t kSize = std::uint64_t{5} << 30;
  {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // The hole this leaves reads back as zeros, which the check of bytes[0] needs.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kSize)), 0);
    const std::uint8_t marker[4] = {'i', 'x', '0', '0'};
    ASSERT_EQ(pwrite(fd, marker, sizeof marker, static_cast<off_t>(kFar)), 4);
    close(fd);
  }
  FileRandomAccess source;
  ASSERT_TRUE(source.Open(file));
  EXPECT_EQ(source.Size(), kSize);
  std::uint8_t bytes[6] = {};
  // Starting one byte early gives 0, 'i', 'x', '0', '0', 0. An offset cut to 32 bits would land
  // near 512 MB, inside the hole.
  ASSERT_TRUE(source.ReadAt(kFar - 1, bytes, sizeof bytes));
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 'i');
  EXPECT_EQ(bytes[4], '0');
  EXPECT_TRUE(source.ReadAt(kSize - 2, bytes, 2));
  // One byte too many refuses the whole read.
  EXPECT_FALSE(source.ReadAt(kSize - 2, bytes, 3));
  EXPECT_FALSE(source.ReadAt(kSize + 1, bytes, 0));
}

TEST(FileRandomAccessTest, RefusesWhatIsNoRegularFile) {
  test::TempDir dir;
  FileRandomAccess source;
  EXPECT_FALSE(source.Open(dir.Path()));
  EXPECT_FALSE(source.Open(dir / "missing"));
  std::uint8_t byte = 0;
  EXPECT_FALSE(source.ReadAt(0, &byte, 1));
}

}  // namespace
}  // namespace dw
