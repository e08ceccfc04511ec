/*
 * Checks the preview that encodes a picture as JPEG, lowers the quality until the encoding fits a
 * byte budget, and returns the decoded result. Some tests use pictures with a known outcome;
 * others take PlainEncode and PlainDecode as the reference for size, quality and pixels. A
 * previewer can be used for many pictures, so its results must not depend on what it encoded
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/CompressionPreview.h"
#include "core/engine/ColorRes.h"
#include "tests/support/Pictures.h"
#include "tests/support/PlainJpeg.h"

namespace dw {
namespace {

using test::PlainDecode;
using test::PlainEncode;

// Must list the previewer's steps in the order it tries them: encoding number n uses entry n - 1,
// so three encodings mean quality 22.
constexpr int kQualities[] = {90, 45, 22, 11, 5, 2, 1};
constexpr std::size_t kBudget = CompressionPreviewer::kFrameBudget;

// Walks the size of a, so b must be at least as large; the caller checks the size first.
int LargestChannelDifference(const Raster& a, const Raster& b) {
  int largest = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Rgb p = a.At(x, y);
      const Rgb q = b.At(x, y);
      largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  }
  return largest;
}

TEST(CompressionPreview, EmptyPictureIsReturnedUnchanged) {
  CompressionPreviewer previewer;
  const CompressionPreviewResult result = previewer.Preview(Raster{}, 2);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.picture.Empty());
  EXPECT_EQ(result.encodings, 0);
}

TEST(CompressionPreview, PictureThatFitsAtNinetyIsEncodedOnce) {
  CompressionPreviewer previewer;
  const Raster smooth = test::PlainPicture(160, 54, {90, 140, 200});
  const CompressionPreviewResult result = previewer.Preview(smooth, 1);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.encodings, 1);
  EXPECT_EQ(result.quality, 90);
  EXPECT_LE(result.encodedSize, kBudget);
  ASSERT_EQ(result.picture.Bits(), 24);
  ASSERT_EQ(result.picture.Width(), 160);
  ASSERT_EQ(result.picture.Height(), 54);
  // JPEG is lossy, so a small difference per channel is allowed in place of equality.
  EXPECT_LE(LargestChannelDifference(result.picture, smooth), 3);
}

TEST(CompressionPreview, BusyPictureStepsDownToTheFirstQualityThatFits) {
  const Raster busy = test::NoisyGradient(160, 54, 60);
  CompressionPreviewer previewer;
  const CompressionPreviewResult result = previewer.Preview(busy, 1);
  ASSERT_EQ(result.status, 0);
  // With 2 to 7 encodings the index encodings - 1 stays within kQualities; ASSERT ends the test
  // before a read outside it.
  ASSERT_GE(result.encodings, 2);
  ASSERT_LE(result.encodings, 7);
  EXPECT_EQ(result.quality, kQualities[result.encodings - 1]);
  // Quality 1 is the last step, so its encoding is kept even when it is too large.
  EXPECT_TRUE(result.encodedSize <= kBudget || result.quality == 1);
  // Every quality tried before did not fit.
  for (int i = 0; i + 1 < result.encodings; ++i) {
    EXPECT_GT(PlainEncode(busy, kQualities[i]).size(), kBudget) << kQualities[i];
  }
  // The result is the plain libjpeg encoding at that quality, decoded.
  const std::vector<unsigned char> plain = PlainEncode(busy, result.quality);
  EXPECT_EQ(result.encodedSize, plain.size());
  EXPECT_EQ(result.picture, PlainDecode(plain));
}

// Device frames as busy as dithering makes them: a ramp of the four levels
// with a share of dots (a tenth to all of them, by seed) at random levels,
// tinted as the panel tints them.
Raster BusyDeviceFrame(unsigned seed) {
  // The standard fixes the sequence mt19937 gives for a seed, so a frame that fails can be built
  // again from its number.
  std::mt19937 random(seed);
  Raster frame(160, 54, 2);
  frame.Palette() = {{0, 0, 0}, {85, 40, 0}, {170, 80, 0}, {255, 120, 0}};
  // Random dots in a thousand: the remainder is 0 to 899, so the share is 100 to 999. Seed 1 gives
  // 7919 % 900 = 719 and a share of 819.
  const unsigned share = 100 + seed * 7919 % 900;
  for (int y = 0; y < 54; ++y) {
    for (int x = 0; x < 160; ++x) {
      const bool noisy = random() % 1000 < share;
      // The largest x + y is 159 + 53 = 212, and 212 * 4 / 214 truncates to 3, so the ramp stays
      // within the four palette entries.
      frame.SetIndex(x, y, static_cast<std::uint8_t>(noisy ? random() % 4 : (x + y) * 4 / 214));
    }
  }
  return frame;
}

// The finished encoding counts, with the bytes that ending it adds: no
// encoding above the budget is kept while a lower quality is left.
TEST(CompressionPreview, TheFinishedEncodingIsWhatMustFitTheBudget) {
  CompressionPreviewer previewer;
  int steppedDown = 0;
  for (unsigned seed = 0; seed < 400; ++seed) {
    const Raster frame = BusyDeviceFrame(seed);
    const Raster rgb = ToRgb24(frame);
    // Stays 1 when no quality fits, since the previewer ends there too.
    int expected = 1;
    for (const int quality : kQualities) {
      if (PlainEncode(rgb, quality).size() <= kBudget) {
        expected = quality;
        break;
      }
    }
    const CompressionPreviewResult result = previewer.Preview(frame, 1);
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.quality, expected) << "frame " << seed << ", " << result.encodedSize << " bytes";
    EXPECT_TRUE(result.encodedSize <= kBudget || result.quality == 1) << "frame " << seed;
    if (expected < 90) ++steppedDown;
  }
  // The frames are busy enough to need lower qualities.
  EXPECT_GT(steppedDown, 200);
}

TEST(CompressionPreview, BudgetGrowsWithTheFrameCount) {
  const Raster busy = test::NoisyGradient(160, 54, 60);
  CompressionPreviewer previewer;
  // Only the frame count differs between the two calls: one frame forces a step down, while 90
  // frames leave room at the first quality.
  const CompressionPreviewResult one = previewer.Preview(busy, 1);
  const CompressionPreviewResult many = previewer.Preview(busy, 90);
  EXPECT_GT(one.encodings, 1);
  EXPECT_EQ(many.encodings, 1);
  EXPECT_EQ(many.quality, 90);
}

TEST(CompressionPreview, NoBudgetRunsDownToQualityOne) {
  CompressionPreviewer previewer;
  // A frame count of 0 leaves no bytes to fit into, so all seven qualities are tried, and the last
  // one is still returned as a success.
  const CompressionPreviewResult result =
      previewer.Preview(test::PlainPicture(16, 16, {1, 2, 3}), 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.encodings, 7);
  EXPECT_EQ(result.quality, 1);
  EXPECT_EQ(result.picture.Width(), 16);
}

TEST(CompressionPreview, IndexedPictureIsDrawnWithItsPalette) {
  Raster device(32, 16, 2);
  device.Palette() = {{0, 0, 0}, {85, 0, 0}, {170, 0, 0}, {255, 0, 0}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) device.SetIndex(x, y, 3);
  }
  CompressionPreviewer previewer;
  const CompressionPreviewResult result = previewer.Preview(device, 1);
  ASSERT_EQ(result.status, 0);
  ASSERT_EQ(result.picture.Bits(), 24);
  const Rgb centre = result.picture.At(16, 8);
  // Index 3 is pure red in this palette; the tolerance covers the JPEG loss.
  EXPECT_NEAR(centre.r, 255, 6);
  EXPECT_NEAR(centre.g, 0, 6);
  EXPECT_NEAR(centre.b, 0, 6);
}

TEST(CompressionPreview, ReusedPreviewerGivesTheSameResultsAsAFreshOne) {
  const Raster busy = test::NoisyGradient(160, 54, 60);
  const Raster large = test::NoisyGradient(640, 480, 120);
  CompressionPreviewer fresh;
  const CompressionPreviewResult expected = fresh.Preview(busy, 1);

  CompressionPreviewer reused;
  // A large picture first grows the output buffer past its first size.
  const CompressionPreviewResult big = reused.Preview(large, 200);
  EXPECT_EQ(big.status, 0);
  EXPECT_EQ(big.picture.Width(), 640);
  // The sizes go from large to small and back to the first, so anything left over from an earlier
  // picture would show in the last result.
  reused.Preview(test::PlainPicture(20, 10, {9, 9, 9}), 1);
  const CompressionPreviewResult again = reused.Preview(busy, 1);
  EXPECT_EQ(again.quality, expected.quality);
  EXPECT_EQ(again.encodedSize, expected.encodedSize);
  EXPECT_EQ(again.picture, expected.picture);
}

}  // namespace
}  // namespace dw
