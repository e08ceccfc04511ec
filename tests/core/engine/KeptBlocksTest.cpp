/*
 * Checks the store that holds freed large memory blocks for reuse, within a byte budget. The
 * store's state outlives a single test, so the fixture empties it and sets the budget beforehand,
 * then clears both afterwards. The tests follow KeptBlockBytes as blocks are taken and freed,
 * first directly and then through Raster.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "core/engine/HugePages.h"
#include "core/engine/KeptBlocks.h"
#include "core/engine/Raster.h"

namespace dw {
namespace {

constexpr std::size_t k4kFrame = std::size_t{3840} * 2160 * 3;
// Room for three frames and a little over: of eight freed frames, three stay and five are not
// kept.
constexpr std::size_t kBudget = 3 * k4kFrame + 4096;

class KeptBlocksTest : public testing::Test {
 protected:
  void SetUp() override {
    FreeKeptBlocks();
    KeepFreedBlocks(kBudget);
  }
  void TearDown() override {
    KeepFreedBlocks(0);
    FreeKeptBlocks();
  }
};

TEST_F(KeptBlocksTest, AFreedBlockServesTheNextOfItsSizeOnly) {
  void* block = TakeLargeBlock(k4kFrame);
  FreeLargeBlock(block, k4kFrame);
  EXPECT_EQ(KeptBlockBytes(), k4kFrame);
  // One size up must not be served from the kept frame, even though the kept bytes stay available.
  void* other = TakeLargeBlock(k4kFrame + 4096);
  EXPECT_NE(other, block);
  EXPECT_EQ(KeptBlockBytes(), k4kFrame);
  EXPECT_EQ(TakeLargeBlock(k4kFrame), block);
  EXPECT_EQ(KeptBlockBytes(), 0U);
  FreeLargeBlock(block, k4kFrame);
  FreeLargeBlock(other, k4kFrame + 4096);
}

TEST_F(KeptBlocksTest, KeepsNoMoreThanItsBudgetAndFreesAllOnRequest) {
  constexpr int kBlocks = 8;
  void* blocks[kBlocks];
  for (void*& block : blocks) block = TakeLargeBlock(k4kFrame);
  for (void* block : blocks) FreeLargeBlock(block, k4kFrame);
  EXPECT_EQ(KeptBlockBytes(), 3 * k4kFrame);
  FreeKeptBlocks();
  EXPECT_EQ(KeptBlockBytes(), 0U);
}

TEST_F(KeptBlocksTest, NoneIsKeptWithoutABudget) {
  KeepFreedBlocks(0);
  FreeLargeBlock(TakeLargeBlock(k4kFrame), k4kFrame);
  EXPECT_EQ(KeptBlockBytes(), 0U);
}

// A video frame's picture freed serves the next frame's; a small picture
// stays on the heap, kept by no one.
TEST_F(KeptBlocksTest, PicturesOfVideoFramesReuseTheirBlocks) {
  const std::uint8_t* pixels = nullptr;
  {
    // The inner scope destroys the frame before the next one is made. Its saved address is only
    // compared later, never read through.
    const Raster frame = Raster::Unset(3840, 2160, 24);
    pixels = frame.Data();
  }
  EXPECT_EQ(KeptBlockBytes(), k4kFrame);
  const Raster next = Raster::Unset(3840, 2160, 24);
  EXPECT_EQ(next.Data(), pixels);
  { const Raster small(640, 480, 24); }
  // `next` still holds the frame's block, so a count of zero shows that the small picture's 921600
  // bytes were not kept.
  EXPECT_EQ(KeptBlockBytes(), 0U);
  static_assert(std::size_t{640} * 480 * 3 < kHugePagesFrom);
}

}  // namespace
}  // namespace dw
