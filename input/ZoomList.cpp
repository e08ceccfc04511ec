#include "input/ZoomList.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace dw {

namespace {

constexpr int kDefaultZoom = 100;
constexpr std::int64_t kPercent = 100;

// The item as a whole number; anything else, also one beyond int, is 100.
int ItemZoom(std::string_view item) {
  int zoom = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), zoom);
  if (error != std::errc{} || end != item.data() + item.size()) return kDefaultZoom;
  return zoom;
}

// The largest zoom at which `size` pixels show within `room`: the shown
// size, size x zoom / 100, is truncated, so the zoom may reach
// (room + 1) x 100 / size less a hair.
std::int64_t ZoomWithin(int size, int room) {
  return ((static_cast<std::int64_t>(room) + 1) * kPercent - 1) / size;
}

}  // namespace

int SelectZoomItem(const std::vector<std::string>& items, int zoom) {
  if (items.empty()) return -1;
  const bool descending = ItemZoom(items.front()) >= ItemZoom(items.back());
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    const int value = ItemZoom(items[i]);
    if (descending ? value <= zoom : value >= zoom) return i;
  }
  return count - 1;
}

int LargestZoom(const std::vector<std::string>& steps) {
  if (steps.empty()) return kDefaultZoom;
  int largest = ItemZoom(steps.front());
  for (const std::string& step : steps) largest = std::max(largest, ItemZoom(step));
  return largest;
}

int FitZoom(int width, int height, int viewWidth, int viewHeight, int largest) {
  const int top = std::max(1, largest);
  if (width <= 0 || height <= 0 || viewWidth <= 0 || viewHeight <= 0) {
    return std::min(kDefaultZoom, top);
  }
  const std::int64_t zoom = std::min(ZoomWithin(width, viewWidth), ZoomWithin(height, viewHeight));
  return static_cast<int>(std::clamp<std::int64_t>(zoom, 1, top));
}

SourceZoom ZoomOfAddedFile(const AddedZoom& rule, int width, int height) {
  if (rule.viewWidth <= 0 || rule.viewHeight <= 0) return {rule.listZoom, false};
  const bool whole = width <= rule.viewWidth && height <= rule.viewHeight;
  if (!whole) return {FitZoom(width, height, rule.viewWidth, rule.viewHeight, rule.largest), true};
  // The fit zoom of the picture shown is no zoom for another picture.
  return {rule.listFit ? kDefaultZoom : rule.listZoom, false};
}

int ZoomListItem(const std::vector<std::string>& steps, int zoom, int fitZoom) {
  if (steps.empty() || zoom == fitZoom) return kFitItem;
  return kFitItem + 1 + SelectZoomItem(steps, zoom);
}

std::optional<int> WheelZoomItem(const std::vector<std::string>& steps, int zoom, int fitZoom,
                                 bool in) {
  std::optional<int> best;
  int bestZoom = 0;
  const auto consider = [&](int item, int value) {
    const bool beyond = in ? value > zoom : value < zoom;
    const bool nearer = !best || (in ? value < bestZoom : value > bestZoom);
    if (beyond && nearer) {
      best = item;
      bestZoom = value;
    }
  };
  const int count = static_cast<int>(steps.size());
  for (int i = 0; i < count; ++i) consider(kFitItem + 1 + i, ItemZoom(steps[i]));
  consider(kFitItem, fitZoom);
  return best;
}

}  // namespace dw
