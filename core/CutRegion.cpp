#include "core/CutRegion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/engine/ChannelPlane.h"
#include "core/engine/PaletteTable.h"

namespace dw {

namespace {

// Corners come from fractions of a picture times its size, so a corner meant
// to lie on a pixel edge may fall a rounding error (far below 1e-9 pixel for
// any picture Raster holds) short of it; a centre on an edge takes the pixel
// after it, as the plain resize does, so it must not slip to the one before.
constexpr double kEdgeTolerance = 1e-9;

// The source index under the centre of each of `to` dots spread over
// [from, from + length), or -1 where that lies outside 0..size - 1.
std::vector<int> SourceIndices(double from, double length, int to, int size) {
  std::vector<int> indices(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double centre = std::floor(from + (2.0 * i + 1.0) * length / (2.0 * to) + kEdgeTolerance);
    indices[static_cast<std::size_t>(i)] =
        centre >= 0.0 && centre < size ? static_cast<int>(centre) : -1;
  }
  return indices;
}

// The source pixels one dot covers along an axis, with the share of the dot
// each covers.
struct Cover {
  int index;
  double share;
};

// For each of `to` dots spread over [from, from + length), the pixels of
// 0..size - 1 it covers; what lies outside adds nothing, so it shows black.
std::vector<std::vector<Cover>> Covers(double from, double length, int to, int size) {
  std::vector<std::vector<Cover>> covers(static_cast<std::size_t>(to));
  const double step = length / to;
  for (int i = 0; i < to; ++i) {
    const double a = from + i * step;
    const double b = a + step;
    const int first = std::max(0, static_cast<int>(std::floor(a)));
    const int last = std::min(size, static_cast<int>(std::ceil(b)));
    for (int p = first; p < last; ++p) {
      const double part = std::min(b, p + 1.0) - std::max(a, static_cast<double>(p));
      if (part > 0) covers[static_cast<std::size_t>(i)].push_back({p, part / step});
    }
  }
  return covers;
}

Raster AverageRegion(const Raster& source, const Region& region, int width, int height) {
  const auto columns = Covers(region.left, region.right - region.left, width, source.Width());
  const auto rows = Covers(region.top, region.bottom - region.top, height, source.Height());
  const ChannelPlane plane(source, 3);
  Raster out(width, height, 24);
  std::vector<double> sums(3 * static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0.0);
    for (const Cover& row : rows[static_cast<std::size_t>(y)]) {
      const std::uint8_t* in = plane.Row(row.index);
      for (std::size_t x = 0; x < columns.size(); ++x) {
        for (const Cover& column : columns[x]) {
          const std::uint8_t* pixel = in + 3 * static_cast<std::size_t>(column.index);
          const double share = row.share * column.share;
          for (std::size_t c = 0; c < 3; ++c) sums[3 * x + c] += share * pixel[c];
        }
      }
    }
    std::uint8_t* o = out.Row(y);
    for (std::size_t i = 0; i < sums.size(); ++i) {
      o[i] = static_cast<std::uint8_t>(std::min(255L, std::lround(sums[i])));
    }
  }
  return out;
}

}  // namespace

Raster CutRegion(const Raster& source, const Region& region, int width, int height,
                 Scaling scaling) {
  const double length = region.right - region.left;
  const double depth = region.bottom - region.top;
  // The negated test also refuses NaN corners.
  if (source.Empty() || !(length > 0.0) || !(depth > 0.0) || !Raster::SizeAllowed(width, height)) {
    return {};
  }
  if (scaling == Scaling::kArea) return AverageRegion(source, region, width, height);
  const std::vector<int> columns = SourceIndices(region.left, length, width, source.Width());
  const std::vector<int> rows = SourceIndices(region.top, depth, height, source.Height());
  return PickPixels(source, columns, rows);
}

Raster PickPixels(const Raster& source, std::span<const int> columns, std::span<const int> rows) {
  const PaletteTable palette = MakePaletteTable(source);
  Raster out(static_cast<int>(columns.size()), static_cast<int>(rows.size()), 24);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    if (rows[y] < 0) continue;
    const std::uint8_t* in = source.Row(rows[y]);
    std::uint8_t* o = out.Row(static_cast<int>(y));
    for (const int sx : columns) {
      if (sx >= 0) {
        if (source.Indexed()) {
          const Rgb colour = palette[in[sx]];
          o[0] = colour.r;
          o[1] = colour.g;
          o[2] = colour.b;
        } else {
          std::memcpy(o, in + 3 * static_cast<std::size_t>(sx), 3);
        }
      }
      o += 3;
    }
  }
  return out;
}

}  // namespace dw
