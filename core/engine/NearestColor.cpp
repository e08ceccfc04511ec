#include "core/engine/NearestColor.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace dw {

namespace {

constexpr int kSums = 3 * 255 + 1;
constexpr std::size_t kCacheSize = 4096;
constexpr std::uint32_t kNoKey = 0xFFFFFFFFU;

}  // namespace

NearestColor::NearestColor(const std::vector<Rgb>& palette) : palette_(palette) {
  grey_ =
      std::all_of(palette_.begin(), palette_.end(), [](Rgb c) { return c.r == c.g && c.g == c.b; });
  if (!grey_) {
    cacheKeys_.assign(kCacheSize, kNoKey);
    cacheIndexes_.assign(kCacheSize, 0);
    return;
  }
  // For a grey entry p the squared distance to (r, g, b) is
  // r² + g² + b² - 2p(r + g + b) + 3p², so only the sum s decides, through
  // the score 3p² - 2ps. The best level rises with s; sweep the levels once,
  // the lowest index standing for each.
  const auto level = [this](int i) {
    return static_cast<int>(palette_[static_cast<std::size_t>(i)].r);
  };
  const auto score = [&level](int i, int s) { return 3 * level(i) * level(i) - 2 * level(i) * s; };
  std::vector<int> order(palette_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&level](int a, int b) { return level(a) < level(b); });
  order.erase(std::unique(order.begin(), order.end(),
                          [&level](int a, int b) { return level(a) == level(b); }),
              order.end());
  bySum_.resize(kSums);
  std::size_t k = 0;
  for (int s = 0; s < kSums; ++s) {
    while (k + 1 < order.size()) {
      const int here = score(order[k], s);
      const int next = score(order[k + 1], s);
      if (next > here || (next == here && order[k + 1] > order[k])) break;
      ++k;
    }
    bySum_[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(order[k]);
  }
}

std::uint8_t NearestColor::Search(int r, int g, int b) {
  const auto key = static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
  const std::size_t slot = ((key * 2654435761U) >> 20) & (kCacheSize - 1);
  if (cacheKeys_[slot] == key) return cacheIndexes_[slot];
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const int dr = r - palette_[i].r;
    const int dg = g - palette_[i].g;
    const int db = b - palette_[i].b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  cacheKeys_[slot] = key;
  cacheIndexes_[slot] = static_cast<std::uint8_t>(best);
  return cacheIndexes_[slot];
}

}  // namespace dw
