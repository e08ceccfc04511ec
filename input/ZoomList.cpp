#include "input/ZoomList.h"

#include <charconv>
#include <string_view>

namespace dw {

namespace {

constexpr int kDefaultZoom = 100;

// The item as a whole number; anything else, also one beyond int, is 100.
int ItemZoom(std::string_view item) {
  int zoom = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), zoom);
  if (error != std::errc{} || end != item.data() + item.size()) return kDefaultZoom;
  return zoom;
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

}  // namespace dw
