/*
 * Lays out the icon once as a list of rounded rectangles in icon units, then turns that list into
 * either SVG text or RGBA pixels. Both outputs depend on the list's order, since a later shape
 * covers an earlier one: the SVG gets this from document order, the pixels from keeping the last
 * shape hit. The drawing functions hold no state and take the shapes as an argument, so one list
 * serves both.
 */
#include "tools/icon/IconDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dw::icon {

namespace {

// Counts, sizes and gap give a grid of 6 * 27 + 5 * 6 = 192 by 5 * 20 + 4 * 6 = 124 units. It must
// stay within the face, 216 by 152, whose numbers in IconShapes are not derived from these.
constexpr int kColumns = 6;
constexpr int kRows = 5;
// The panel's dots are wider than high, 46 by 34 with a gap of 12.
constexpr double kDotWidth = 27;
constexpr double kDotHeight = 20;
constexpr double kDotGap = 6;
constexpr double kDotRadius = 3;

// The four levels of the dots' colour, unlit first.
constexpr std::uint32_t kLevels[4] = {0x2E3B50, 0x55709A, 0x8FA9D4, 0xDBE7FF};

// Each dot's level: a band of light across the panel.
constexpr int kLit[kRows][kColumns] = {
    {0, 0, 1, 2, 3, 3}, {0, 1, 2, 3, 3, 2}, {1, 2, 3, 3, 2, 1},
    {2, 3, 3, 2, 1, 0}, {3, 3, 2, 1, 0, 0},
};

// Right and bottom edges are exclusive, so shapes that touch never share a point. The clamp needs
// a radius of at most half the shorter side, or its bounds would cross.
bool Inside(const IconShape& shape, double x, double y) {
  const double right = shape.left + shape.width;
  const double bottom = shape.top + shape.height;
  if (x < shape.left || x >= right || y < shape.top || y >= bottom) return false;
  // Inside the rectangle; near a corner, inside its quarter circle.
  const double cx = std::clamp(x, shape.left + shape.radius, right - shape.radius);
  const double cy = std::clamp(y, shape.top + shape.radius, bottom - shape.radius);
  // Away from the corners at least one difference is 0 and the test passes. For the dot at (32,
  // 66), the point (32.5, 66.5) clamps to (35, 69): 6.25 + 6.25 exceeds 9, so it is outside.
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= shape.radius * shape.radius;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::vector<IconShape> IconShapes() {
  std::vector<IconShape> shapes = {
      {12, 44, 232, 168, 30, 0x55627A},
      {20, 52, 216, 152, 24, 0x182030},
  };
  const double gridWidth = kColumns * kDotWidth + (kColumns - 1) * kDotGap;
  const double gridHeight = kRows * kDotHeight + (kRows - 1) * kDotGap;
  // Centres the grid: (256 - 192) / 2 = 32 and (256 - 124) / 2 = 66.
  const double left = (kIconUnits - gridWidth) / 2;
  const double top = (kIconUnits - gridHeight) / 2;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      shapes.push_back({left + column * (kDotWidth + kDotGap), top + row * (kDotHeight + kDotGap),
                        kDotWidth, kDotHeight, kDotRadius, kLevels[kLit[row][column]]});
    }
  }
  return shapes;
}

std::string IconSvg(const std::vector<IconShape>& shapes) {
  const std::string side = std::to_string(kIconUnits);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"" +
      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
  for (const IconShape& shape : shapes) {
    // Holds exactly "#", six digits and the terminator, so rgb must not exceed 0xFFFFFF.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(shape.rgb));
    svg += "  <rect x=\"" + Number(shape.left) + "\" y=\"" + Number(shape.top) + "\" width=\"" +
           Number(shape.width) + "\" height=\"" + Number(shape.height) + "\" rx=\"" +
           Number(shape.radius) + "\" fill=\"" + colour + "\"/>\n";
  }
  return svg + "</svg>\n";
}

std::vector<std::uint8_t> IconPixels(const std::vector<IconShape>& shapes, int side) {
  constexpr int kSamples = 4;
  const double unitsPerPixel = static_cast<double>(kIconUnits) / side;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Sums of the covered samples' colours and their count.
      double sum[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 x 4 subgrid, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel.
          const double ux = (x + (sx + 0.5) / kSamples) * unitsPerPixel;
          const double uy = (y + (sy + 0.5) / kSamples) * unitsPerPixel;
          const IconShape* top = nullptr;
          for (const IconShape& shape : shapes) {
            // No early exit: the last hit is the frontmost shape.
            if (Inside(shape, ux, uy)) top = &shape;
          }
          if (top == nullptr) continue;
          ++covered;
          for (int c = 0; c < 3; ++c) sum[c] += (top->rgb >> (16 - 8 * c)) & 0xFF;
        }
      }
      std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
      for (int c = 0; c < 3 && covered > 0; ++c) {
        // Divides by the covered samples, not all 16, so edge colours do not darken; alpha alone
        // carries the coverage. With 8 of 16 covered, alpha is 127.5, rounded to 128. Uncovered
        // pixels stay all zero.
        pixel[c] = static_cast<std::uint8_t>(std::lround(sum[c] / covered));
      }
      pixel[3] = static_cast<std::uint8_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
    }
  }
  return pixels;
}

}  // namespace dw::icon
