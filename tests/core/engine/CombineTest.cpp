/*
 * Checks Combine, which lays a rectangle of a source picture over a destination by copying,
 * saturating addition, bitwise and, or bitwise or. Flat pictures with fixed triples first pin the
 * arithmetic alone. The clipping test then recomputes each output pixel from the rectangle's
 * mapping, with Apply as the one-channel model, and compares that with what Combine returned. The
 * last tests cover palette pictures, whose result is 24-bit, and an empty picture on either side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/engine/Combine.h"

namespace dw {
namespace {

Raster Filled(int width, int height, Rgb colour) {
  Raster picture(width, height, 24);
  picture.Fill(colour);
  return picture;
}

// A 24-bit picture whose pixel at (x, y) is (base + x, base + y, 1).
Raster Coordinates(int width, int height, int base) {
  // Distinct values per column and row make a read from the wrong source pixel show up in the
  // result. The casts wrap above 255, so base plus the largest coordinate has to stay below 256.
  Raster picture(width, height, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.Set(x, y,
                  {static_cast<std::uint8_t>(base + x), static_cast<std::uint8_t>(base + y), 1});
    }
  }
  return picture;
}

TEST(CombineTest, EachOperationWorksPerChannel) {
  struct Case {
    CombineOp op;
    Rgb destination;
    Rgb source;
    Rgb expected;
  };
  const Case cases[] = {
      {CombineOp::Copy, {1, 2, 3}, {200, 100, 0}, {200, 100, 0}},
      {CombineOp::Add, {10, 20, 30}, {1, 2, 3}, {11, 22, 33}},
      {CombineOp::Add, {200, 255, 0}, {100, 1, 0}, {255, 255, 0}},  // saturates
      {CombineOp::Add, {0, 0, 0}, {7, 8, 9}, {7, 8, 9}},            // black overlay adds nothing
      {CombineOp::And, {0xF0, 0xFF, 0x0F}, {0x3C, 0x00, 0xFF}, {0x30, 0x00, 0x0F}},
      {CombineOp::Or, {0xF0, 0x00, 0x0F}, {0x3C, 0x00, 0xF0}, {0xFC, 0x00, 0xFF}},
  };
  for (const Case& c : cases) {
    // Both pictures are flat and the rectangle covers them fully, so clipping plays no part and
    // each pixel must show the same triple.
    const Raster out =
        Combine(Filled(3, 2, c.destination), {0, 0, 3, 2}, Filled(3, 2, c.source), 0, 0, c.op);
    ASSERT_EQ(out.Width(), 3);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(out.At(x, y), c.expected) << "op " << static_cast<int>(c.op);
      }
    }
  }
}

// Models one channel in int, so a sum of up to 510 is clamped before it is narrowed to a byte. The
// final return is reached only by a value outside the four operations.
std::uint8_t Apply(CombineOp op, int d, int s) {
  switch (op) {
    case CombineOp::Copy:
      return static_cast<std::uint8_t>(s);
    case CombineOp::Add:
      return static_cast<std::uint8_t>(std::min(255, d + s));
    case CombineOp::And:
      return static_cast<std::uint8_t>(d & s);
    case CombineOp::Or:
      return static_cast<std::uint8_t>(d | s);
  }
  return 0;
}

TEST(CombineTest, ClipsToBothPictures) {
  // The rectangle maps destination (left + dx, top + dy) to source
  // (srcLeft + dx, srcTop + dy); only pairs inside both pictures change.
  struct Case {
    PixelRect target;
    int srcLeft;
    int srcTop;
  };
  // Take {1, 0, 3, 3} from (-2, -1): column 3 has dx = 2 and so source column 0, row 1 has dy = 1
  // and so source row 0. Columns 1 and 2 and row 0 fall before the source, which leaves only (3,
  // 1) and (3, 2) to change.
  const Case cases[] = {
      {{1, 1, 2, 2}, 0, 0},     // inside both
      {{-2, -1, 4, 3}, 0, 0},   // target starts above and left of the destination
      {{3, 2, 5, 5}, 0, 0},     // target runs past the destination
      {{0, 0, 6, 4}, 2, 1},     // source rectangle runs past the source
      {{1, 0, 3, 3}, -2, -1},   // source rectangle starts before the source
      {{-1, -1, 8, 8}, -1, 2},  // past every edge at once
      {{0, 0, INT_MAX, INT_MAX}, 0, 0},
      {{INT_MIN, 0, INT_MAX, 3}, INT_MIN, 0},
      {{2, 2, 0, 3}, 0, 0},  // no width
      {{0, 0, -3, 3}, 0, 0},
      {{6, 0, 2, 2}, 0, 0},  // beside the destination
      {{0, 0, 2, 2}, 5, 0},  // beside the source
  };
  // Red 252 lets Add run into its limit within the small source: column 4 gives 252 + 4 = 256,
  // which must come out as 255.
  const Raster destination = Filled(6, 4, {252, 0x5A, 0xA5});
  const Raster source = Coordinates(5, 3, 0);
  for (const CombineOp op : {CombineOp::Copy, CombineOp::Add, CombineOp::And, CombineOp::Or}) {
    for (const Case& c : cases) {
      const Raster out = Combine(destination, c.target, source, c.srcLeft, c.srcTop, op);
      ASSERT_EQ(out.Width(), 6);
      ASSERT_EQ(out.Height(), 4);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
          // These need 64 bits: with left at INT_MIN, column 0 gives dx = 2147483648, one more
          // than an int holds. That is not below the width of INT_MAX, so the case changes
          // nothing.
          const std::int64_t dx = std::int64_t{x} - c.target.left;
          const std::int64_t dy = std::int64_t{y} - c.target.top;
          const std::int64_t sx = c.srcLeft + dx;
          const std::int64_t sy = c.srcTop + dy;
          const bool covered = dx >= 0 && dy >= 0 && dx < c.target.width && dy < c.target.height &&
                               sx >= 0 && sy >= 0 && sx < 5 && sy < 3;
          const Rgb d = destination.At(x, y);
          Rgb expected = d;
          if (covered) {
            const Rgb s = source.At(static_cast<int>(sx), static_cast<int>(sy));
            expected = {Apply(op, d.r, s.r), Apply(op, d.g, s.g), Apply(op, d.b, s.b)};
          }
          EXPECT_EQ(out.At(x, y), expected)
              << "op " << static_cast<int>(op) << " rect " << c.target.left << "," << c.target.top
              << " " << c.target.width << "x" << c.target.height << " from " << c.srcLeft << ","
              << c.srcTop << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(CombineTest, IndexedPicturesAreWidenedThroughTheirPalettes) {
  Raster destination(2, 1, 2);
  destination.Palette() = {{0, 0, 0}, {1, 2, 3}, {10, 20, 30}, {255, 255, 255}};
  destination.SetIndex(0, 0, 1);
  destination.SetIndex(1, 0, 2);
  Raster source(1, 1, 1);
  source.Palette() = {{5, 5, 5}, {100, 0, 50}};
  source.SetIndex(0, 0, 1);

  const Raster out = Combine(destination, {1, 0, 1, 1}, source, 0, 0, CombineOp::Add);
  EXPECT_EQ(out.Bits(), 24);
  // This pixel lies outside the rectangle, yet it too must come out as its palette colour and not
  // as its index.
  EXPECT_EQ(out.At(0, 0), (Rgb{1, 2, 3}));
  // Palette colours are added, not indexes: {10, 20, 30} + {100, 0, 50}.
  EXPECT_EQ(out.At(1, 0), (Rgb{110, 20, 80}));
}

TEST(CombineTest, EmptyPictures) {
  const Raster picture = Coordinates(3, 3, 10);
  // An empty destination gives an empty result whatever the rectangle says, while an empty source
  // leaves the destination as it was.
  EXPECT_TRUE(Combine(Raster(), {0, 0, 3, 3}, picture, 0, 0, CombineOp::Copy).Empty());
  EXPECT_EQ(Combine(picture, {0, 0, 3, 3}, Raster(), 0, 0, CombineOp::Copy), picture);
}

}  // namespace
}  // namespace dw
