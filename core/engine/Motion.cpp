#include "core/engine/Motion.h"

#include "core/engine/ChannelPlane.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>

namespace dw {

namespace {

// Rows and columns the estimate reads: every fourth of a plane at least
// this many pixels a side; every one of a smaller plane, which sampled
// coarsely would alias (a panel frame moved two dots shows other columns
// every fourth).
constexpr int kLeastSampledSide = 256;
constexpr int kStep = 4;

int StepFor(const GreyPlane& plane) {
  return std::min(plane.width, plane.height) >= kLeastSampledSide ? kStep : 1;
}
// The shifts tried reach at most a quarter of the plane's smaller side, so
// that most of it is left to compare; a plane that leaves fewer than this
// either way is too small to follow.
constexpr int kLeastReach = 4;
// Below this mean deviation, in levels, a picture is flat.
constexpr double kFlatDeviation = 2.0;
// A profile averages the noise away: below this variance it shows nothing
// to follow.
constexpr double kFlatProfileVariance = 0.25;
// A second minimum within this share of the best cost makes the best unsure.
constexpr double kTieShare = 0.02;
// A best match that leaves more than this share of the picture's own
// deviation is no match.
constexpr double kCutShare = 0.5;

// The variance of after[i] - before[i - shift] over the overlap of two
// profiles, so that a change of brightness (a fade) costs nothing.
double ProfileCost(const std::vector<double>& before, const std::vector<double>& after,
                   int shift) {
  double sum = 0;
  double squared = 0;
  int count = 0;
  const int size = static_cast<int>(after.size());
  for (int i = std::max(0, shift); i < std::min(size, size + shift); ++i) {
    const double d = after[static_cast<std::size_t>(i)] - before[static_cast<std::size_t>(i - shift)];
    sum += d;
    squared += d * d;
    ++count;
  }
  const double mean = sum / count;
  return squared / count - mean * mean;
}

// The shifts at the lowest two local minima of the profile cost, the
// lowest first: candidates that the picture itself then decides between.
// None moved for a flat profile, which shows nothing to follow.
std::vector<int> ProfileCandidates(const std::vector<double>& before,
                                   const std::vector<double>& after, int reach) {
  // Against a flat profile the cost is the profile's own variance.
  if (ProfileCost(std::vector<double>(after.size(), 0.0), after, 0) < kFlatProfileVariance) {
    return {0};
  }
  std::vector<double> costs;
  for (int s = -reach; s <= reach; ++s) costs.push_back(ProfileCost(before, after, s));
  std::vector<int> minima;
  for (std::size_t i = 0; i < costs.size(); ++i) {
    const bool belowLeft = i == 0 || costs[i] < costs[i - 1];
    const bool belowRight = i + 1 == costs.size() || costs[i] <= costs[i + 1];
    if (belowLeft && belowRight) minima.push_back(static_cast<int>(i));
  }
  std::sort(minima.begin(), minima.end(), [&costs](int a, int b) {
    return costs[static_cast<std::size_t>(a)] < costs[static_cast<std::size_t>(b)];
  });
  if (minima.size() > 2) minima.resize(2);
  for (int& m : minima) m -= reach;
  return minima;
}

// Mean of every column over every `step`th row, and of every row over every
// `step`th column.
struct Profiles {
  std::vector<double> columns;
  std::vector<double> rows;
};

Profiles ProfilesOf(const GreyPlane& plane, int step) {
  const auto w = static_cast<std::size_t>(plane.width);
  Profiles p{std::vector<double>(w, 0.0), std::vector<double>(static_cast<std::size_t>(plane.height), 0.0)};
  std::vector<std::uint32_t> columns(w, 0);
  int sampled = 0;
  for (int y = 0; y < plane.height; ++y) {
    const std::uint8_t* row = plane.values.data() + static_cast<std::size_t>(y) * w;
    if (y % step == 0) {
      for (std::size_t x = 0; x < w; ++x) columns[x] += row[x];
      ++sampled;
    }
    std::uint32_t across = 0;
    for (std::size_t x = 0; x < w; x += static_cast<std::size_t>(step)) across += row[x];
    p.rows[static_cast<std::size_t>(y)] = across / std::ceil(static_cast<double>(w) / step);
  }
  for (std::size_t x = 0; x < w; ++x) p.columns[x] = static_cast<double>(columns[x]) / sampled;
  return p;
}

// The mean absolute difference between after and before moved by the
// shift, less `offset` (the change of mean brightness, so that a fade costs
// nothing), and of after from its own mean, over every `step`th row of the
// overlap. Absolute differences let a small thing that moved weigh by its
// size, not by its contrast.
struct Residual {
  double moved = 0;
  double own = 0;
};

Residual ResidualOf(const GreyPlane& before, const GreyPlane& after, const Shift& shift,
                    int offset, int mean, int step) {
  std::int64_t moved = 0;
  std::int64_t own = 0;
  std::int64_t count = 0;
  const auto w = static_cast<std::size_t>(after.width);
  const int x0 = std::max(0, shift.dx);
  const int x1 = std::min(after.width, after.width + shift.dx);
  for (int y = std::max(0, shift.dy); y < std::min(after.height, after.height + shift.dy);
       y += step) {
    const std::uint8_t* a = after.values.data() + static_cast<std::size_t>(y) * w;
    const std::uint8_t* b =
        before.values.data() + static_cast<std::size_t>(y - shift.dy) * w - shift.dx;
    int rowMoved = 0;
    int rowOwn = 0;
    for (int x = x0; x < x1; ++x) {
      rowMoved += std::abs(a[x] - b[x] - offset);
      rowOwn += std::abs(a[x] - mean);
    }
    moved += rowMoved;
    own += rowOwn;
    count += x1 - x0;
  }
  return {static_cast<double>(moved) / static_cast<double>(count),
          static_cast<double>(own) / static_cast<double>(count)};
}

double MeanOf(const std::vector<double>& values) {
  double sum = 0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

}  // namespace

GreyPlane ValuesOf(const Raster& picture) {
  return ValuesOf(picture, {0, 0, picture.Width(), picture.Height()});
}

GreyPlane ValuesOf(const Raster& picture, const PixelRect& part) {
  const int left = std::clamp(part.left, 0, picture.Width());
  const int top = std::clamp(part.top, 0, picture.Height());
  const int right = std::clamp(part.left + std::max(part.width, 0), left, picture.Width());
  const int bottom = std::clamp(part.top + std::max(part.height, 0), top, picture.Height());
  GreyPlane plane{right - left, bottom - top, {}};
  if (plane.width == 0 || plane.height == 0) return plane;
  const ChannelPlane channels(picture, 3);
  plane.values.resize(static_cast<std::size_t>(plane.width) * static_cast<std::size_t>(plane.height));
  std::uint8_t* out = plane.values.data();
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* in = channels.Row(y) + 3 * static_cast<std::size_t>(left);
    for (int x = left; x < right; ++x, in += 3) *out++ = std::max({in[0], in[1], in[2]});
  }
  return plane;
}

Raster MovedReference(const Raster& reference, const Motion& motion) {
  if (reference.Empty()) return {};
  Raster moved = reference;
  const int width = reference.Width();
  const int height = reference.Height();
  std::vector<int> fromX(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const double at = std::floor((x + 0.5 - motion.dx) / motion.scaleX);
    fromX[static_cast<std::size_t>(x)] = at >= 0 && at < width ? static_cast<int>(at) : -1;
  }
  for (int y = 0; y < height; ++y) {
    const double at = std::floor((y + 0.5 - motion.dy) / motion.scaleY);
    const int fromY = at >= 0 && at < height ? static_cast<int>(at) : -1;
    for (int x = 0; x < width; ++x) {
      const int from = fromX[static_cast<std::size_t>(x)];
      moved.SetIndex(x, y, fromY < 0 || from < 0 ? kCameFromOutside
                                                 : reference.IndexAt(from, fromY));
    }
  }
  return moved;
}

std::optional<Shift> EstimateShift(const GreyPlane& before, const GreyPlane& after) {
  const int reach = std::min(kMostShift, std::min(after.width, after.height) / 4);
  if (before.width != after.width || before.height != after.height || reach < kLeastReach) {
    return std::nullopt;
  }
  const int step = StepFor(after);
  const Profiles b = ProfilesOf(before, step);
  const Profiles a = ProfilesOf(after, step);
  // The profiles' minima and no shift at all, decided by the whole picture:
  // a small bright thing that moves weighs more in the profiles than in it.
  std::vector<Shift> candidates{{0, 0}};
  for (const int dx : ProfileCandidates(b.columns, a.columns, reach)) {
    for (const int dy : ProfileCandidates(b.rows, a.rows, reach)) {
      if (dx != 0 || dy != 0) candidates.push_back({dx, dy});
    }
  }
  const double meanBefore = MeanOf(b.columns);
  const double meanAfter = MeanOf(a.columns);
  const auto offset = static_cast<int>(std::lround(meanAfter - meanBefore));
  const auto mean = static_cast<int>(std::lround(meanAfter));
  std::vector<Residual> residuals;
  for (const Shift& shift : candidates) {
    residuals.push_back(ResidualOf(before, after, shift, offset, mean, step));
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    if (residuals[i].moved < residuals[best].moved) best = i;
  }
  const Residual& found = residuals[best];
  if (found.own < kFlatDeviation || found.moved > kCutShare * found.own) return std::nullopt;
  // Two shifts apart that match as well: a pattern that repeats, or a
  // smooth shading that looks the same moved along itself. If no shift at
  // all is one of them, the picture may as well have stood still.
  const auto ties = [&](std::size_t i) { return residuals[i].moved <= (1 + kTieShare) * found.moved; };
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const bool neighbour = std::abs(candidates[i].dx - candidates[best].dx) <= 1 &&
                           std::abs(candidates[i].dy - candidates[best].dy) <= 1;
    if (!neighbour && ties(i)) return ties(0) ? std::optional<Shift>(Shift{}) : std::nullopt;
  }
  return candidates[best];
}

std::optional<Motion> EstimateMotion(const GreyPlane& before, const GreyPlane& after, int width,
                                     int height) {
  const std::optional<Shift> shift = EstimateShift(before, after);
  if (!shift) return std::nullopt;
  return MotionOfShift(*shift, after.width, after.height, width, height);
}

Motion MotionOfShift(const Shift& shift, int sourceWidth, int sourceHeight, int width,
                     int height) {
  return {static_cast<double>(shift.dx) * width / sourceWidth,
          static_cast<double>(shift.dy) * height / sourceHeight, 1, 1};
}

}  // namespace dw
